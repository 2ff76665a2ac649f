// The shared automaton data: what the loader reads from "AFND.TXT" and what
// the conversion derives from it. Plain data, filled once and then only read.
//
// The listing formats count from 1 (alfabeto(1) is the first symbol); the
// vectors here count from 0, so alfabeto(k) is alfabeto[k - 1]. A vector's
// size is the count that goes with it (n_alfabeto == alfabeto.size()).
#pragma once

#include <vector>

#include "engine/text.h"

namespace velmor {

struct NfaData {
  std::vector<Texto> lineas_afnd;   // every record of the file, in file order: the items of Lb_afnd
  std::vector<Texto> alfabeto;      // the symbols, one character each (shorter when the record is)
  std::vector<Texto> estados_afnd;  // the NFA state names, two characters each
  Texto estado_inicial;             // part(record 3, 5, 2)
  std::vector<Texto> finales;       // the final state names
  std::vector<Texto> transiciones_afnd;  // records 5 onward, whole: d(q0,a)={q1,q2}
};

struct DfaData {
  std::vector<Texto> listado;           // the items of Lb_afd: alphabet record, S=, So=, F=, lines
  std::vector<Texto> estados_afd;       // DFA state names {q0}, {q0,q1}, ... in group order
  Texto inicial_afd;                    // the listing's item 2, So={{q0}}
  std::vector<Texto> transiciones_afd;  // d({q0,q1},b)={q0,q2}, group by group, symbols in order
};

}  // namespace velmor
