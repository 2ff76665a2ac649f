#include "process/command_line.h"

#include <algorithm>
#include <optional>

namespace velmor {
namespace {

bool is_option(std::string_view arg) {
  return arg.size() > 1 && arg.front() == '-';
}

bool is_help(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

bool is_version(std::string_view arg) {
  return arg == "--version";
}

std::string quoted(std::string_view word) {
  return "\"" + std::string(word) + "\"";
}

// The words of "nfa|dfa".
std::vector<std::string_view> words_of(std::string_view choices) {
  std::vector<std::string_view> words;
  for (std::size_t bar; (bar = choices.find('|')) != std::string_view::npos;) {
    words.push_back(choices.substr(0, bar));
    choices.remove_prefix(bar + 1);
  }
  words.push_back(choices);
  return words;
}

// "nfa o dfa", "a, b o c".
std::string alternatives(std::string_view choices) {
  const std::vector<std::string_view> words = words_of(choices);
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += i + 1 == words.size() ? " o " : ", ";
    out += words[i];
  }
  return out;
}

// "--png necesita una carpeta", "--dot necesita nfa o dfa".
std::string needs(std::string_view option, const Takes& takes) {
  std::string line = std::string(option) + " necesita ";
  switch (takes.kind) {
    case Takes::kFolder:
      return line + "una carpeta";
    case Takes::kWord:
      return line + "una palabra";
    case Takes::kChoice:
      return line + alternatives(takes.choices);
    case Takes::kNothing:
      break;
  }
  return line;
}

std::optional<Misuse> judge_choice(std::string_view option, const Takes& takes,
                                   std::string_view word) {
  const std::vector<std::string_view> words = words_of(takes.choices);
  if (takes.kind != Takes::kChoice || std::find(words.begin(), words.end(), word) != words.end()) {
    return std::nullopt;
  }
  return Misuse{needs(option, takes) + ", no " + quoted(word)};
}

// The word after `option`, at args[next], as `takes` reads it; `next` moves
// past it. A choice is judged here only when `judge` is set: reading in any
// order, it is judged once the whole line is read, so that the last one
// given counts.
std::variant<std::string, Misuse> read_word(std::string_view option, const Takes& takes,
                                            std::span<const std::string_view> args,
                                            std::size_t& next, bool judge) {
  if (next == args.size() || (takes.kind == Takes::kFolder && is_option(args[next]))) {
    return Misuse{needs(option, takes)};
  }
  if (judge) {
    if (auto misuse = judge_choice(option, takes, args[next])) return *misuse;
  }
  return std::string(args[next++]);
}

const Mode* find_mode(const CommandLine& program, std::string_view option) {
  for (const Mode& mode : program.modes) {
    if (mode.option == option) return &mode;
  }
  return nullptr;
}

const Flag* find_in(const std::vector<Flag>& flags, std::string_view name) {
  for (const Flag& flag : flags) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

// The flag `name` as the request's mode, with the word it has, allows it;
// nullptr when it does not.
const Flag* allowed_flag(const Request& request, std::string_view name) {
  const Flag* flag = find_in(request.mode->flags, name);
  if (flag == nullptr) flag = find_in(request.command_line->flags, name);
  if (flag == nullptr || !(flag->after.empty() || flag->after == request.word())) return nullptr;
  return flag;
}

// The flag `name` of any mode of the program, for a line read in any order,
// where the mode's option may come after its flags.
const Flag* any_flag(const CommandLine& program, std::string_view name) {
  if (const Flag* flag = find_in(program.flags, name)) return flag;
  for (const Mode& mode : program.modes) {
    if (const Flag* flag = find_in(mode.flags, name)) return flag;
  }
  return nullptr;
}

// Reads the flag at args[next - 1] and its word into `request`.
std::optional<Misuse> take_flag(const Flag& flag, Request& request,
                                std::span<const std::string_view> args, std::size_t& next) {
  std::string word;
  if (flag.takes.kind != Takes::kNothing) {
    auto read = read_word(flag.name, flag.takes, args, next, true);
    if (const Misuse* misuse = std::get_if<Misuse>(&read)) return *misuse;
    word = std::move(std::get<std::string>(read));
  }
  if (!flag.repeats) {
    std::erase_if(request.flags, [&](const GivenFlag& given) { return given.name == flag.name; });
  }
  request.flags.push_back({flag.name, std::move(word)});
  return std::nullopt;
}

// kModeFirst, a mode's option first: its word, its flags, its FILEs, in
// that order, and nothing after them.
Reading read_in_sequence(Request request, std::span<const std::string_view> args) {
  const Mode& mode = *request.mode;
  std::size_t next = 1;
  if (mode.takes.kind != Takes::kNothing) {
    auto word = read_word(mode.option, mode.takes, args, next, true);
    if (const Misuse* misuse = std::get_if<Misuse>(&word)) return *misuse;
    request.words.push_back(std::move(std::get<std::string>(word)));
  }
  // Each flag the word allows, once unless it repeats; anything else is
  // left for the FILEs.
  while (next < args.size()) {
    const Flag* flag = allowed_flag(request, args[next]);
    if (flag == nullptr || (!flag->repeats && request.has_flag(flag->name))) break;
    ++next;
    if (auto misuse = take_flag(*flag, request, args, next)) return *misuse;
  }
  while (request.files.size() < mode.max_files && next < args.size()) {
    if (is_option(args[next])) return Misuse{"opción desconocida " + quoted(args[next])};
    request.files.emplace_back(args[next++]);
  }
  if (next < args.size()) return Misuse{"sobran argumentos"};
  if (request.files.size() < mode.min_files) return Misuse{std::string(mode.too_few_files)};
  return request;
}

enum class Toolkit { kOptionsIn, kOptionsTaken };

// kAnyOrder, and kModeFirst's mode without an option: options and FILEs
// in any order, "--" before the FILEs that begin with "-".
Reading read_freely(Request request, std::span<const std::string_view> args, Toolkit toolkit) {
  const CommandLine& program = *request.command_line;
  const Mode* const unnamed = request.mode;
  const bool mode_first = program.order == Order::kModeFirst;
  // Before the toolkit has taken its options out, only the words with two
  // dashes before "--" are ours to judge: the others may be the toolkit's
  // options and their values.
  const bool toolkit_pending = unnamed->toolkit_options && toolkit == Toolkit::kOptionsIn;
  bool options_done = false;
  for (std::size_t next = 0; next < args.size();) {
    const std::string_view arg = args[next++];
    if (!options_done && arg == "--") {
      options_done = true;
      continue;
    }
    if (toolkit_pending && (options_done || !arg.starts_with("--"))) continue;
    if (options_done || !is_option(arg)) {
      request.files.emplace_back(arg);
      continue;
    }
    const Mode* const mode = find_mode(program, arg);
    if (mode_first && (mode != nullptr || is_help(arg) || is_version(arg))) {
      return Misuse{std::string(arg) + " va al principio de la orden"};
    }
    if (is_help(arg)) return Help{};
    if (is_version(arg)) return Version{};
    if (mode != nullptr) {
      if (request.mode != unnamed && request.mode != mode) {
        return Misuse{std::string(request.mode->option) + " y " + std::string(arg) +
                      " no se combinan"};
      }
      request.mode = mode;
      if (mode->takes.kind != Takes::kNothing) {
        auto word = read_word(mode->option, mode->takes, args, next, false);
        if (const Misuse* misuse = std::get_if<Misuse>(&word)) return *misuse;
        if (!mode->repeats) request.words.clear();
        request.words.push_back(std::move(std::get<std::string>(word)));
      }
      continue;
    }
    // kModeFirst's mode is known, so its flags are judged at once; in any
    // order, against the mode once the line is read.
    if (const Flag* flag = mode_first ? allowed_flag(request, arg) : any_flag(program, arg)) {
      if (auto misuse = take_flag(*flag, request, args, next)) return *misuse;
      continue;
    }
    return Misuse{"opción desconocida " + quoted(arg)};
  }
  if (toolkit_pending) return request;

  const Mode& mode = *request.mode;
  if (request.files.size() > mode.max_files) {
    return Misuse{mode.max_files == 1 ? std::string(program.one_file_only) : "sobran argumentos"};
  }
  for (const std::string& word : request.words) {
    if (auto misuse = judge_choice(mode.option, mode.takes, word)) return *misuse;
  }
  if (request.files.size() < mode.min_files) return Misuse{std::string(mode.too_few_files)};
  for (const GivenFlag& given : request.flags) {
    if (allowed_flag(request, given.name) != nullptr) continue;
    if (mode.option.empty()) return Misuse{"opción desconocida " + quoted(given.name)};
    return Misuse{std::string(mode.option) + " y " + std::string(given.name) + " no se combinan"};
  }
  return request;
}

// argv without the program's name; argc is 0 for a program started without
// even that.
std::vector<std::string_view> words_after_name(int argc, char** argv) {
  return std::vector<std::string_view>(argv + std::min(argc, 1), argv + argc);
}

}  // namespace

std::string_view Request::word() const {
  return words.empty() ? std::string_view() : std::string_view(words.back());
}

bool Request::has_flag(std::string_view name) const {
  return std::any_of(flags.begin(), flags.end(),
                     [&](const GivenFlag& given) { return given.name == name; });
}

std::optional<std::string> Request::flag_word(std::string_view name) const {
  std::optional<std::string> word;
  for (const GivenFlag& given : flags) {
    if (given.name == name) word = given.word;
  }
  return word;
}

std::filesystem::path Request::file() const {
  return files.empty() ? std::filesystem::path("AFND.TXT") : std::filesystem::path(files.front());
}

Reading read_command_line(const CommandLine& program, std::span<const std::string_view> args) {
  Request request{.command_line = &program, .mode = find_mode(program, "")};
  if (program.order == Order::kModeFirst && !args.empty()) {
    const std::string_view first = args.front();
    if (is_help(first) || is_version(first)) {
      if (args.size() > 1) return Misuse{"sobran argumentos"};
      if (is_help(first)) return Help{};
      return Version{};
    }
    // The program's own flags may also stand before the mode's option
    // (velmor --conjuntos --controls dfa), as they may after its word.
    std::size_t lead = 0;
    while (lead < args.size()) {
      const Flag* flag = find_in(program.flags, args[lead]);
      if (flag == nullptr || flag->takes.kind != Takes::kNothing) break;
      request.flags.push_back({flag->name, {}});
      ++lead;
    }
    const std::string_view option = lead < args.size() ? args[lead] : std::string_view();
    if (const Mode* mode = option.empty() ? nullptr : find_mode(program, option)) {
      request.mode = mode;
      return read_in_sequence(std::move(request), args.subspan(lead));
    }
    request.flags.clear();
  }
  return read_freely(std::move(request), args, Toolkit::kOptionsIn);
}

std::variant<Request, Misuse> read_after_toolkit(const Request& request) {
  Reading reading =
      read_freely(Request{.command_line = request.command_line,
                          .mode = request.mode,
                          .argc = request.argc,
                          .argv = request.argv},
                  words_after_name(*request.argc, request.argv), Toolkit::kOptionsTaken);
  if (Misuse* misuse = std::get_if<Misuse>(&reading)) return std::move(*misuse);
  // Only kModeFirst has the toolkit's options, and there --help and
  // --version are read first or not at all.
  return std::get<Request>(std::move(reading));
}

std::string usage(const CommandLine& program) {
  std::string text(program.usage_head);
  for (const Mode& mode : program.modes) text += mode.help;
  text += program.usage_tail;
  return text;
}

int run_command_line(const CommandLine& program, int& argc, char** argv) {
  Reading reading = read_command_line(program, words_after_name(argc, argv));
  if (std::holds_alternative<Help>(reading)) return tell({.out = usage(program)});
  if (std::holds_alternative<Version>(reading)) {
    return tell({.out = std::string(program.version)});
  }
  if (const Misuse* misuse = std::get_if<Misuse>(&reading)) {
    return tell(misused(program.program, *misuse));
  }
  Request& request = std::get<Request>(reading);
  request.argc = &argc;
  request.argv = argv;
  return tell(request.mode->run(request));
}

}  // namespace velmor
