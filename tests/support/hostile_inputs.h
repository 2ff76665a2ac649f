// Files that a program must refuse at once, with a message that names the
// cause: not a regular file, too large, too many records. The loader's
// tests and the tests of both programs run the same table, so that each
// refusal is checked where it is made and where the user sees it.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmor::testing_support {

struct HostileInput {
  const char* name;
  std::function<void(const std::filesystem::path& file)> make;  // creates `file`
  std::vector<std::string> says;  // words of the one-line message, besides the file's name
};

inline void PrintTo(const HostileInput& input, std::ostream* os) {
  *os << input.name;
}

// The four header records and `n` transition lines, each `width` characters long or so.
inline std::string records_file(std::size_t n, std::size_t width = 12) {
  std::string text = "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n";
  std::string line = "\"d(q0,a)={q0";
  while (line.size() + 2 < width) line += ",q0";
  line += "}\"\n";
  text.reserve(text.size() + n * line.size());
  for (std::size_t i = 0; i < n; ++i) text += line;
  return text;
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

inline const std::vector<HostileInput>& hostile_inputs() {
  static const std::vector<HostileInput> cases = {
      {"Fifo",
       [](const std::filesystem::path& file) {
         if (mkfifo(file.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
       },
       {"no es un archivo normal"}},
      {"LinkToDevZero",
       [](const std::filesystem::path& file) {
         std::filesystem::create_symlink("/dev/zero", file);
       },
       {"no es un archivo normal"}},
      {"Folder",
       [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
       {"es una carpeta"}},
      {"Missing", [](const std::filesystem::path&) {}, {"No se encuentra"}},
      // 200 MB of nothing: refused by its size, before a byte is read.
      {"TwoHundredMegabytes",
       [](const std::filesystem::path& file) {
         write_bytes(file, "");
         std::filesystem::resize_file(file, std::uintmax_t{200} << 20);
       },
       {"ocupa 200 MB", "hasta 16 MB"}},
      // One transition line of 17 MB, in an otherwise ordinary file.
      {"OneHugeLine",
       [](const std::filesystem::path& file) { write_bytes(file, records_file(1, 17 << 20)); },
       {"ocupa 17 MB", "hasta 16 MB"}},
      {"TooManyRecords",
       [](const std::filesystem::path& file) { write_bytes(file, records_file(32764)); },
       {"32768 registros", "como mucho 32767"}},
      {"Empty", [](const std::filesystem::path& file) { write_bytes(file, ""); }, {"vacío"}},
      // A regular file whose content is not its size, as if it grew while
      // read: the reader's own status, of size 0 and some hundred bytes.
      {"GrownWhileRead",
       [](const std::filesystem::path& file) {
         std::filesystem::create_symlink("/proc/self/status", file);
       },
       {"cambió mientras se leía; vuelva a intentarlo"}},
  };
  return cases;
}

}  // namespace velmor::testing_support
