// The message of the listing's budget: the size, the budget, and which part
// of the listing grew past it, so a teacher sees what in the file to change.
#include "engine/listing_budget.h"

#include <string>

namespace velmor {
namespace {

// " (50 Mi)" for a budget of whole mebi-characters, the way it is stated.
std::string mebi(std::size_t characters) {
  constexpr std::size_t kMi = std::size_t{1} << 20;
  return characters % kMi == 0 ? " (" + std::to_string(characters / kMi) + " Mi)" : "";
}

}  // namespace

Failure too_long_listing_failure(const ListingSize& size, std::size_t max_characters,
                                 std::size_t finales) {
  const std::string limit = "El listado del AFD tendría " + std::to_string(size.total()) +
                            " caracteres, más de los " + std::to_string(max_characters) +
                            mebi(max_characters) + " que admite el programa";
  // "F={...}" names each DFA state once per final name it holds; the rest
  // grows with the sets' lengths.
  const std::string cause =
      size.f_line() > size.total() - size.f_line()
          ? ": la línea F={...} sola tendría " + std::to_string(size.f_line()) +
                ", pues nombra cada estado del AFD una vez por cada estado final que contiene, y "
                "el registro de estados finales da " +
                std::to_string(finales) + (finales == 1 ? " nombre" : " nombres")
          : ": sus conjuntos de estados son demasiado largos";
  return Failure{limit + cause + "; no se ha convertido el AFND.", /*ends_program=*/false};
}

}  // namespace velmor
