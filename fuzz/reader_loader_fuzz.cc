// The record reader, the loader and the checker on any bytes: every record
// comes out (never more than the characters allow), the same whether the
// reader tells where it stood or not, and a file is either refused with a
// one-line message or filled as the list parsers say: one element more than
// there are commas in each list record, each as wide as its kind. The
// checker reads the same records and tells each kind of problem at most
// once per line, each as one line that points inside the file.
#include <algorithm>

#include "engine/utf8.h"
#include "fuzz/fuzz_check.h"
#include "io/checker.h"
#include "io/record_reader.h"

namespace velmor {
namespace {

// Line ends of the decoded text: CRLF, LF and a lone CR each end a line.
std::size_t count_lines(const Texto& text) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\n' || (text[i] == U'\r' && (i + 1 == text.size() || text[i + 1] != U'\n'))) {
      ++lines;
    }
  }
  return lines;
}

void check_problems(const LoadedFile& loaded) {
  const std::vector<Problem> problems = check_file(loaded);
  const std::size_t lines = count_lines(loaded.layout.text);
  // A dozen kinds of problem at most on one line, two for the whole file.
  FUZZ_CHECK(problems.size() <= 2 + 12 * loaded.nfa.lineas_afnd.size());
  for (std::size_t k = 0; k < problems.size(); ++k) {
    const Problem& p = problems[k];
    FUZZ_CHECK(p.line <= lines);
    FUZZ_CHECK(p.line > 0 || p.column == 0);
    FUZZ_CHECK(k == 0 || problems[k - 1].line <= p.line);
    FUZZ_CHECK(!p.message.empty() && p.message.find('\n') == std::string::npos);
    FUZZ_CHECK(decode_utf8(p.message).has_value());
    FUZZ_CHECK(!editor_line("AFND.TXT", p).empty() && !reader_line(p).empty());
  }
}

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
  RecordReader placed(text);
  std::size_t records = 0;
  std::size_t characters = 0;
  std::size_t last_begin = 0;
  while (!reader.at_end()) {
    const Texto record = reader.next();
    RecordPlace place;
    FUZZ_CHECK(placed.next(place) == record);
    FUZZ_CHECK(place.begin >= last_begin && place.content() + record.size() <= text.size());
    FUZZ_CHECK(text.compare(place.content(), record.size(), record) == 0);
    last_begin = place.begin;
    characters += record.size();
    ++records;
    FUZZ_CHECK(records <= text.size());
  }
  FUZZ_CHECK(placed.at_end());
  FUZZ_CHECK(characters <= text.size());

  const LoadedFile file = load_file_bytes(std::string(bytes), "AFND.TXT");
  FUZZ_CHECK(file.nfa.lineas_afnd.size() == std::min(records, kMaxRecords));
  FUZZ_CHECK(file.layout.places.size() == file.nfa.lineas_afnd.size());
  check_problems(file);

  const Result<NfaData> loaded = load_nfa_bytes(bytes, "AFND.TXT");
  FUZZ_CHECK(loaded.ok() == !file.failure);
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
