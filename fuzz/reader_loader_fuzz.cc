// The record reader and the loader on any bytes: every record comes out
// (never more than the characters allow), and a file is either refused with
// a one-line message or filled as the list parsers say: one element more
// than there are commas in each list record, each as wide as its kind.
#include <algorithm>

#include "fuzz/fuzz_check.h"
#include "io/record_reader.h"

namespace velmor {
namespace {

void check_list(const Texto& record, const std::vector<Texto>& elements, std::size_t width) {
  FUZZ_CHECK(elements.size() ==
             1 + static_cast<std::size_t>(std::count(record.begin(), record.end(), U',')));
  for (const Texto& e : elements) FUZZ_CHECK(e.size() <= width);
}

}  // namespace
}  // namespace velmor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmor;
  const std::string_view bytes = fuzz::bytes_of(data, size);

  const Texto text = decode_text_file(bytes);
  FUZZ_CHECK(text.size() <= bytes.size());
  RecordReader reader(text);
  std::size_t records = 0;
  std::size_t characters = 0;
  while (!reader.at_end()) {
    characters += reader.next().size();
    ++records;
    FUZZ_CHECK(records <= text.size());
  }
  FUZZ_CHECK(characters <= text.size());

  const Result<NfaData> loaded = load_nfa_bytes(bytes, "AFND.TXT");
  if (!loaded) {
    const std::string& message = loaded.failure().message;
    FUZZ_CHECK(!message.empty() && message.find('\n') == std::string::npos);
    FUZZ_CHECK(loaded.failure().ends_program);
    FUZZ_CHECK(records < 4 || records > kMaxRecords);
    return 0;
  }
  const NfaData& nfa = loaded.value();
  FUZZ_CHECK(nfa.lineas_afnd.size() == records);
  FUZZ_CHECK(records >= 4 && records <= kMaxRecords);
  FUZZ_CHECK(nfa.transiciones_afnd.size() == records - 4);
  check_list(nfa.lineas_afnd[0], nfa.alfabeto, 1);
  check_list(nfa.lineas_afnd[1], nfa.estados_afnd, 2);
  check_list(nfa.lineas_afnd[3], nfa.finales, 2);
  FUZZ_CHECK(nfa.estado_inicial.size() <= 2);
  return 0;
}
