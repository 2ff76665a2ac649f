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

// A state is named on many rows, always the same way: its set (the
// "conjunto" of its own steps, the "llega" of the steps that reach it) and
// its short name are written into UTF-8 once. (Against writing every column
// afresh: --steps at k = 13 within 2.2-2.4x of the listing's whole run
// rather than 2.8x; docs/performance.md.)
class StateColumns {
 public:
  // `estado` from 0; `conjunto` its set, as a step names it.
  std::string_view set(std::size_t estado, std::u32string_view conjunto) {
    return column(estado).set(conjunto);
  }
  std::string_view name(std::size_t estado) { return column(estado).name(estado); }

 private:
  struct Column {
    std::string set_text, name_text;  // empty until first asked
    std::string_view set(std::u32string_view conjunto) {
      if (set_text.empty()) append_line_text(conjunto, set_text);
      return set_text;
    }
    std::string_view name(std::size_t estado) {
      if (name_text.empty()) append_line_text(short_name(estado + 1), name_text);
      return name_text;
    }
  };
  Column& column(std::size_t estado) {
    if (estado >= columns_.size()) columns_.resize(estado + 1);
    return columns_[estado];
  }
  std::vector<Column> columns_;  // by state
};

std::optional<Failure> write_steps(const NfaData& nfa, ListingOutput& out, const StepLimits& limits,
                                   Naming naming) {
  constexpr std::size_t kPiece = std::size_t{1} << 17;  // bytes handed over at a time
  // Nothing is handed over before every bound is checked.
  std::string rows = std::string(kStepsHeader) + "\n";
  std::size_t number = 0;
  StateColumns states;
  const auto column = [&rows](std::string_view text) { rows.append(text).push_back('\t'); };
  const std::optional<Failure> failed = for_each_step(
      nfa, limits,
      [&](const Paso& paso) {
        rows.append(std::to_string(++number)).push_back('\t');
        column(states.name(paso.estado));
        column(states.set(paso.estado, paso.conjunto));
        append_line_text(nfa.alfabeto[paso.simbolo], rows);
        rows.push_back('\t');
        append_line_text(paso.aportes, rows);
        rows.push_back('\t');
        // A state reached is named as the state it is; the table's cell is its
        // short name, or the text reached when it names no state.
        if (paso.destino) {
          column(states.set(*paso.destino, paso.llega));
          column(states.name(*paso.destino));
        } else {
          append_line_text(paso.llega, rows);
          rows.push_back('\t');
          append_line_text(paso.llega, rows);
          rows.push_back('\t');
        }
        rows.append(paso.nuevo ? "sí\n" : "no\n");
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
