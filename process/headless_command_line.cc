/*
 * Walks the arguments once, left to right, with an index that moves past an argument only after
 * accepting it. The caller's lookup turns the first argument into the syntax that steers the rest.
 * The first misfit returns a Misuse at once, so a request comes back only when every argument has
 * been consumed.
 */
#include "process/headless_command_line.h"

#include <algorithm>

namespace velmor {
namespace {

// A lone "-" is not an option, so it can still name a folder or a file.
bool is_option(std::string_view arg) {
  return arg.size() > 1 && arg.front() == '-';
}

std::string quoted(std::string_view word) {
  return "\"" + std::string(word) + "\"";
}

// "nfa o dfa", "a, b o c".
std::string alternatives(const std::vector<std::string_view>& choices) {
  std::string out;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) out += i + 1 == choices.size() ? " o " : ", ";
    out += choices[i];
  }
  return out;
}

}  // namespace

bool HeadlessRequest::has_flag(std::string_view name) const {
  return std::find(flags.begin(), flags.end(), name) != flags.end();
}

std::variant<HeadlessRequest, Misuse> parse_headless(std::span<const std::string_view> args,
                                                     const HeadlessSyntaxOf& syntax_of) {
  const std::string_view first = args.front();
  const HeadlessSyntax* const found = syntax_of(first);
  if (found == nullptr) return Misuse{"opción desconocida " + quoted(first)};
  const HeadlessSyntax& syntax = *found;

  HeadlessRequest request;
  // The option and the flags stay views into the caller's text, which must outlive the request;
  // the word and the file are copies.
  request.option = first;
  std::size_t next = 1;
  const std::string option(first);
  switch (syntax.word) {
    case HeadlessSyntax::Word::kNone:
      break;
    case HeadlessSyntax::Word::kFolder:
      if (next == args.size() || is_option(args[next]))
        return Misuse{option + " necesita una carpeta"};
      request.word = args[next++];
      break;
    case HeadlessSyntax::Word::kChoice: {
      const std::string needs = option + " necesita " + alternatives(syntax.choices);
      if (next == args.size()) return Misuse{needs};
      if (std::find(syntax.choices.begin(), syntax.choices.end(), args[next]) ==
          syntax.choices.end()) {
        return Misuse{needs + ", no " + quoted(args[next])};
      }
      request.word = args[next++];
      break;
    }
  }

  // Each flag the word allows, once; anything else is left for the checks
  // below.
  while (next < args.size()) {
    const std::string_view arg = args[next];
    // The word must already be read here: a flag whose `after` is "dfa" passes when the word is
    // "dfa" and stops the loop when it is "nfa".
    const bool allowed = std::any_of(
        syntax.flags.begin(), syntax.flags.end(), [&](const HeadlessSyntax::Flag& flag) {
          return flag.name == arg && (flag.after.empty() || flag.after == request.word);
        });
    if (!allowed || request.has_flag(arg)) break;
    request.flags.push_back(arg);
    ++next;
  }

  // A repeated or disallowed flag ends up here and is called unknown; when the mode takes no file,
  // it counts as a surplus argument instead.
  if (syntax.takes_file && next < args.size()) {
    if (is_option(args[next])) return Misuse{"opción desconocida " + quoted(args[next])};
    request.file = std::filesystem::path(std::string(args[next++]));
  }
  if (next < args.size()) return Misuse{"sobran argumentos"};
  return request;
}

}  // namespace velmor
