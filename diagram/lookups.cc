#include "diagram/lookups.h"

namespace velmor::diagram {
namespace {

std::optional<int> last_position(const std::vector<Texto>& estados, const Texto& estado) {
  std::optional<int> position;
  for (std::size_t i = 0; i < estados.size(); ++i)
    if (estados[i] == estado) position = static_cast<int>(i) + 1;
  return position;
}

bool holds_a_final(const NfaData& nfa, const Texto& estado) {
  bool final = false;
  for (const Texto& f : nfa.finales)
    if (find(estado, f, 1) != 0) final = true;
  return final;
}

}  // namespace

std::optional<int> indice(const NfaData& nfa, const Texto& estado) {
  return last_position(nfa.estados_afnd, estado);
}

std::optional<int> indice_afd(const DfaData& dfa, const Texto& estado) {
  return last_position(dfa.estados_afd, estado);
}

bool es_final(const NfaData& nfa, const Texto& estado) {
  return holds_a_final(nfa, estado);
}

bool es_final_afd(const NfaData& nfa, const Texto& estado) {
  return holds_a_final(nfa, estado);
}

}  // namespace velmor::diagram
