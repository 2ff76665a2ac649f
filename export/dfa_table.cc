// The cell of state g and symbol k is the target of their transition line
// (dfa_line_of(), engine/dfa_line.h): the rest of the line after its first
// "=", as the AFD window reads it.
#include "export/dfa_table.h"

#include "diagram/lookups.h"
#include "engine/dfa_line.h"
#include "engine/finality.h"
#include "engine/line_text.h"
#include "engine/short_name.h"

namespace velmor::exports {

std::string tabla_afd(const NfaData& nfa, const DfaData& dfa) {
  const std::size_t n = nfa.alfabeto.size();
  const diagram::RowPositions row(dfa.estados_afd);
  std::string table = "estado\tconjunto";
  for (const Texto& symbol : nfa.alfabeto) table += "\t" + line_text(symbol);
  table += "\tfinal\n";
  for (std::size_t g = 1; g <= dfa.estados_afd.size(); ++g) {
    const Texto& estado = dfa.estados_afd[g - 1];
    table += line_text(short_name(g)) + "\t" + line_text(estado);
    for (std::size_t k = 0; k < n; ++k) {
      Texto cell;
      if (const Texto* const linea = dfa_line_of(nfa, dfa, g - 1, k)) {
        const std::optional<DfaLineFields> fields = read_dfa_line(*linea);
        const Texto target = fields ? Texto(fields->target) : Texto();
        // Every target of a finished conversion is one of its states.
        const std::optional<int> t = row.of(target);
        cell = t ? short_name(static_cast<std::size_t>(*t)) : target;
      }
      table += "\t" + line_text(cell);
    }
    // Final by the rule that lists it in "F={...}".
    table += es_final_afd(nfa.finales, estado) ? "\tsí\n" : "\tno\n";
  }
  return table;
}

// Every column goes through line_text(), as the DFA's table's do, though
// only the symbols come from the file.
std::string tabla_afd_minimo(const NfaData& nfa, const MinimalDfa& minimal) {
  const std::size_t n = minimal.symbols;
  std::string table = "estado\tclase";
  for (const Texto& symbol : nfa.alfabeto) table += "\t" + line_text(symbol);
  table += "\tfinal\n";
  for (std::size_t c = 0; c < minimal.states(); ++c) {
    table += line_text(class_name(c + 1)) + "\t" + line_text(conjunto_de_clase(minimal.estados[c]));
    for (std::size_t k = 0; k < n; ++k) {
      const std::uint32_t t = minimal.siguiente[c * n + k];
      table += "\t" + (t == MinimalDfa::kNowhere ? std::string() : line_text(class_name(t + 1)));
    }
    table += minimal.final[c] ? "\tsí\n" : "\tno\n";
  }
  return table;
}

std::string tabla_rondas(const std::vector<Partition>& rondas) {
  std::string text;
  for (std::size_t i = 0; i < rondas.size(); ++i) {
    text += line_text(numbered_name(U'Π', i));
    for (const std::vector<std::uint32_t>& clase : members(rondas[i])) {
      text += "\t" + line_text(conjunto_de_clase(clase));
    }
    text += "\n";
  }
  return text;
}

}  // namespace velmor::exports
