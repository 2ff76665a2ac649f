/*
 * Converts an NFA to a DFA on texts alone. A line d(q0,a)={q0,q1} yields the work line q0,a=q0,q1,
 * and a target list not yet seen as a source gets its own group of work lines, one per symbol.
 * Automatas seeds the list from the initial state, explores it, then refills it with the listing.
 * Names take two characters and symbols one; the positions below count on that. Problems travel as
 * a thrown Fallo, which the Result functions catch.
 */
#include "tests/support/literal.h"

#include <optional>
#include <set>
#include <utility>

#include "engine/failures.h"

namespace velmor::literal {
namespace {

// A failure inside the conversion: it stops everything and is reported.
struct Fallo {
  Failure failure;
};

// Arrays count from 1, as the procedures are written: x(i) is x[i - 1].
const Texto& item(const std::vector<Texto>& x, long i) {
  // An i of 0 wraps to a huge index, which at() refuses with std::out_of_range; the handlers below
  // catch Fallo only.
  return x.at(static_cast<std::size_t>(i - 1));
}

// Signed, so that differences such as q - 6 can fall below zero and be tested.
long length(const Texto& t) {
  return static_cast<long>(t.size());
}

// part() with the failure the procedures rely on: a start below 1 or a
// negative length.
Texto parte(const Texto& t, long start, long len) {
  if (start < 1 || len < 0) throw Fallo{Failure{"part fuera de rango"}};
  return velmor::part(t, static_cast<std::size_t>(start), static_cast<std::size_t>(len));
}
Texto parte(const Texto& t, long start) {
  if (start < 1) throw Fallo{Failure{"part fuera de rango"}};
  return velmor::part(t, static_cast<std::size_t>(start));
}
long busca(const Texto& t, const Texto& pattern) {
  return static_cast<long>(velmor::find(t, pattern, 1));
}

// Name i starts at character 3 * i - 2, and n names with their commas take 3 * n - 1 characters.
// The first of equal names stays, so the order is kept; the result goes both to the argument and
// to the caller.
Texto Elimina_repetidos_(Texto& Tran_e) {
  Texto T = Tran_e;
  long n = (length(T) + 1) / 3;
  const long hasta_i = n;
  for (long i = 1; i <= hasta_i; ++i) {
    // Counted anew for each i: once i passes the end of the shortened text, the inner loop has no
    // turn.
    const long hasta_j = n;
    for (long j = i + 1; j <= hasta_j; ++j) {
      if (parte(T, 3 * i - 2, 2) == parte(T, 3 * j - 2, 2)) {
        // Cuts name j with the comma before it: for q0,q0,q1 and j = 2, q0 and ,q1 remain and join
        // to q0,q1.
        T = parte(T, 1, 3 * j - 4) + parte(T, 3 * j);
        n = (length(T) + 1) / 3;
        // The next name has moved into place j and must be compared too.
        --j;
      }
    }
  }
  Tran_e = T;
  return T;
}

Texto Transicion_(const std::vector<Texto>& transiciones_afnd, const Texto& Estados,
                  const Texto& Letra) {
  const long n = (length(Estados) + 1) / 3;
  const long n_transiciones_afnd = static_cast<long>(transiciones_afnd.size());
  Texto destino;
  bool hallado = false;
  for (long i = 1; i <= n; ++i) {
    const Texto nombre = parte(Estados, 3 * i - 2, 2);
    const Texto patron = nombre + U"," + Letra;
    for (long j = 1; j <= n_transiciones_afnd; ++j) {
      const Texto t = item(transiciones_afnd, j);
      if (parte(t, 3, length(patron)) != patron) continue;  // taken by its head only
      // Checked before the cut below, whose length would be negative, so that the failure names
      // the line.
      if (length(t) < 10) throw Fallo{short_line_failure(t)};
      // In d(q0,a)={q0,q1} the list starts at character 10; of the 15 characters, 15 - 10 = 5 are
      // taken, which leaves out the closing brace.
      const Texto lista = parte(t, 10, length(t) - 10);
      if (lista.empty()) continue;  // {} adds nothing
      destino += (destino.empty() ? U"" : U",") + lista;
      hallado = true;
    }
  }
  if (!hallado) destino = kConjuntoVacio;
  Elimina_repetidos_(destino);
  return Estados + U"," + Letra + U"=" + destino;
}

class Automatas {
 public:
  Automatas(const NfaData& afnd, std::size_t limite)
      : afnd_(afnd), limite_(static_cast<long>(limite)) {}

  DfaData Tansforma_Click() {
    const long n = static_cast<long>(afnd_.alfabeto.size());

    // 1. Seed.
    if (n > limite_) throw Fallo{too_many_lines_failure(static_cast<std::size_t>(limite_))};
    for (long k = 1; k <= n; ++k) {
      Lb_afd.push_back(
          Transicion_(afnd_.transiciones_afnd, afnd_.estado_inicial, item(afnd_.alfabeto, k)));
    }
    movidos_.insert(afnd_.estado_inicial);
    // 2. Explore.
    Buscar_Transiciones();
    // Step 5 empties Lb_afd, so the failures of steps 6 and 10 need this copy.
    const std::vector<Texto> trabajo = Lb_afd;  // to name a line in a failure

    // 3. and 4.
    inicial_afd = U"{" + afnd_.estado_inicial + U"}";
    n_transiciones_afd = 0;
    const long c = static_cast<long>(Lb_afd.size());
    for (long i = 0; i <= c - 1; ++i) {
      const Texto L = Lb_afd[static_cast<std::size_t>(i)];
      const long p = busca(L, U"=");
      transiciones_afd.resize(static_cast<std::size_t>(i + 1));
      ++n_transiciones_afd;
      // For q0,a=q0,q1 p is 5, which gives d(q0,a)={q0,q1}.
      item_de(transiciones_afd, i + 1) =
          U"d(" + parte(L, 1, p - 1) + U")={" + parte(L, p + 1) + U"}";
    }

    // 5.
    Lb_afd.clear();
    Lb_afd.push_back(afnd_.lineas_afnd.empty() ? Texto() : afnd_.lineas_afnd[0]);

    // 6. DFA states, from the first line of every group.
    n_estados_afd = 0;
    Texto S;
    // A group has n lines with the same source, so one in n is read. With no symbols there are no
    // lines, and the loop never starts.
    for (long i = 1; i <= n_transiciones_afd; i += n) {
      const Texto t = item(transiciones_afd, i);
      const long q = busca(t, U"=");
      // The text put around the source moved the first = by 3, so q - 3 is its place in the work
      // line.
      if (q - 6 < 0)
        throw Fallo{early_equals_failure(item(trabajo, i), static_cast<std::size_t>(q - 3))};
      // In d(q0,q1,a)={q2} q is 11, so 5 characters from the third on give q0,q1. Step 10 puts
      // braces into these lines, so this must come before it.
      const Texto origen = parte(t, 3, q - 6);
      ++n_estados_afd;
      estados_afd.resize(static_cast<std::size_t>(n_estados_afd));
      item_de(estados_afd, n_estados_afd) = U"{" + origen + U"}";
      S += (S.empty() ? U"" : U",") + (U"{" + origen + U"}");
    }

    // 7. Final states.
    Texto F;
    const long n_finales = static_cast<long>(afnd_.finales.size());
    for (long i = 1; i <= n_finales; ++i) {
      for (long j = 1; j <= n_estados_afd; ++j) {
        // F follows the order of the NFA's finals, and a DFA state holding two of them is written
        // once for each.
        if (tiene_nombre(item(estados_afd, j), item(afnd_.finales, i))) {
          F += (F.empty() ? U"" : U",") + item(estados_afd, j);
        }
      }
    }

    // 8. and 9.
    S = U"S={" + S + U"}";
    inicial_afd = U"So={" + inicial_afd + U"}";
    F = U"F={" + F + U"}";
    Lb_afd.push_back(S);
    Lb_afd.push_back(inicial_afd);
    Lb_afd.push_back(F);

    // 10. DFA transition lines.
    for (long i = 1; i <= n_transiciones_afd; ++i) {
      const Texto t = item(transiciones_afd, i);
      const long q = busca(t, U"=");
      if (q - 6 < 0)
        throw Fallo{early_equals_failure(item(trabajo, i), static_cast<std::size_t>(q - 3))};
      // With q = 11, d(q0,q1,a)={q2} becomes d({q0,q1},a)={q2}; the tail from character q - 3
      // starts at the comma before the symbol.
      item_de(transiciones_afd, i) =
          parte(t, 1, 2) + U"{" + parte(t, 3, q - 6) + U"}" + parte(t, q - 3);
      Lb_afd.push_back(item(transiciones_afd, i));
    }

    return DfaData{Lb_afd, estados_afd, inicial_afd, transiciones_afd};
  }

 private:
  static Texto& item_de(std::vector<Texto>& x, long i) {
    return x.at(static_cast<std::size_t>(i - 1));
  }

  // Whether one of the names of the DFA state "{" + list + "}", read by
  // position, equals `nombre`.
  static bool tiene_nombre(const Texto& estado, const Texto& nombre) {
    const Texto lista = parte(estado, 2, length(estado) - 2);
    const long n = (length(lista) + 1) / 3;
    for (long i = 1; i <= n; ++i) {
      if (parte(lista, 3 * i - 2, 2) == nombre) return true;
    }
    return false;
  }

  // The source of a work line: everything before the 3 characters that
  // precede its first "=".
  static Texto origen_de(const Texto& L) {
    const long p = busca(L, U"=");
    if (p - 3 < 0) throw Fallo{early_equals_failure(L, static_cast<std::size_t>(p))};
    // For q0,q1,a=q2 p is 8, and the first 5 characters are the source.
    return parte(L, 1, p - 3);
  }

  // Each call scans from the first line, and a new group is followed at once by a nested call that
  // does the same, so groups are made in the order in which their target lists stand. The depth
  // grows by one with every group, and the line limit bounds it.
  void Buscar_Transiciones() {
    const long n = static_cast<long>(afnd_.alfabeto.size());
    const long c = static_cast<long>(Lb_afd.size());
    for (long i = 0; i <= c - 1; ++i) {
      bool encontrado = false;
      const Texto L = Lb_afd[static_cast<std::size_t>(i)];
      const Texto T = parte(L, busca(L, U"=") + 1);
      const long c2 = static_cast<long>(Lb_afd.size());
      for (long j = 0; j <= c2 - 1; j += n) {
        // Compared as text, so q0,q1 and q1,q0 count as two DFA states.
        if (T == origen_de(Lb_afd[static_cast<std::size_t>(j)])) {
          encontrado = true;
          break;
        }
      }
      if (!encontrado) {
        // Not part of the procedure: what the limit's message names.
        if (!movidos_.insert(T).second && !movido_otra_vez_) movido_otra_vez_ = T;
        // Tested before the group is added: a list of exactly limite_ lines is still allowed.
        if (static_cast<long>(Lb_afd.size()) + n > limite_) {
          throw Fallo{too_many_lines_failure(static_cast<std::size_t>(limite_), afnd_.alfabeto,
                                             movido_otra_vez_)};
        }
        for (long k = 1; k <= n; ++k) {
          Lb_afd.push_back(Transicion_(afnd_.transiciones_afnd, T, item(afnd_.alfabeto, k)));
        }
        Buscar_Transiciones();
      }
    }
  }

  // Held by reference, so the NFA must outlive this object.
  const NfaData& afnd_;
  const long limite_;
  // Work lines up to step 5, the lines of the listing after it.
  std::vector<Texto> Lb_afd;
  std::set<Texto> movidos_;               // every set a group was made for
  std::optional<Texto> movido_otra_vez_;  // the first set made a group twice
  std::vector<Texto> estados_afd;
  long n_estados_afd = 0;
  Texto inicial_afd;
  std::vector<Texto> transiciones_afd;
  long n_transiciones_afd = 0;
};

}  // namespace

Texto Elimina_repetidos(Texto& Tran_e) {
  return Elimina_repetidos_(Tran_e);
}

Result<Texto> Transicion(const std::vector<Texto>& transiciones_afnd, const Texto& Estados,
                         const Texto& Letra) {
  try {
    return Transicion_(transiciones_afnd, Estados, Letra);
  } catch (const Fallo& fallo) {
    return fallo.failure;
  }
}

Result<DfaData> convert(const NfaData& nfa, std::size_t max_work_lines) {
  try {
    // A new object for each conversion, since a run appends to its members.
    return Automatas(nfa, max_work_lines).Tansforma_Click();
  } catch (const Fallo& fallo) {
    return fallo.failure;
  }
}

}  // namespace velmor::literal
