// The steps' two readers: the windows keep them, afnd2afd writes them.
#include "engine/steps.h"

#include <string>

#include "engine/line_text.h"
#include "engine/short_name.h"

namespace velmor {

Result<std::vector<Paso>> pasos(const NfaData& nfa, const StepLimits& limits, Naming naming) {
  std::vector<Paso> out;
  if (auto failed = for_each_step(
          nfa, limits, [&](const Paso& paso) { out.push_back(paso); }, naming)) {
    return *failed;
  }
  return out;
}

void append_step_row(const NfaData& nfa, std::size_t number, const Paso& paso, std::string& out) {
  const auto column = [&out](std::u32string_view text) {
    append_line_text(text, out);
    out.push_back('\t');
  };
  out.append(std::to_string(number)).push_back('\t');
  column(short_name(paso.estado + 1));
  column(paso.conjunto);
  column(nfa.alfabeto[paso.simbolo]);
  column(paso.aportes);
  column(paso.llega);
  // As the table's cell: the state's short name, or the text reached.
  column(paso.destino ? short_name(*paso.destino + 1) : paso.llega);
  out.append(paso.nuevo ? "sí\n" : "no\n");
}

std::optional<Failure> write_steps(const NfaData& nfa, ListingOutput& out, const StepLimits& limits,
                                   Naming naming) {
  constexpr std::size_t kPiece = std::size_t{1} << 17;  // bytes handed over at a time
  // Nothing is handed over before every bound is checked.
  std::string rows = std::string(kStepsHeader) + "\n";
  std::size_t number = 0;
  const std::optional<Failure> failed = for_each_step(
      nfa, limits,
      [&](const Paso& paso) {
        append_step_row(nfa, ++number, paso, rows);
        if (rows.size() >= kPiece) {
          out.write(rows);
          rows.clear();
        }
      },
      naming);
  if (failed) return failed;
  out.write(rows);
  return std::nullopt;
}

}  // namespace velmor
