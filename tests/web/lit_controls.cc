// lit_controls: what the desktop lights, as data, for the web page's test
// (web/tests/web_test.cjs), which holds the page's lit drawings to it. The
// two diagram windows are built as velmor builds them (the desktop's
// measures), and lit by the lighting the desktop's windows take
// (diagram/construction_lighting.h, diagram/word_lighting.h) after each
// step asked for; for each, the visible controls marked, in painting order,
// by the names the controls' listing gives them, and each one's mark, then
// the legend's cut and the note:
//
//   paso 3
//   afnd  fig_estado 1  lleno
//   afd   fig_estado 3  oculto
//   afd   corte  27
//
//   lit_controls [--conjuntos] --steps FILE [STEP...]   the construction
//   lit_controls [--conjuntos] --word W FILE            a word's run
// Without STEPs, every step.
#include <QtGlobal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform_start.h"
#include "app/runtime_folder.h"
#include "diagram/builds.h"
#include "diagram/construction_lighting.h"
#include "diagram/drawing_parts.h"
#include "diagram/lighting.h"
#include "diagram/word_lighting.h"
#include "engine/conversion.h"
#include "engine/steps.h"
#include "engine/utf8.h"
#include "engine/word_run.h"
#include "io/loader.h"
#include "view/caption_measure.h"

namespace {

using velmor::diagram::Lighting;
using velmor::diagram::Mark;
using velmor::diagram::Window;

const char* mark_name(Mark mark) {
  switch (mark) {
    case Mark::kHidden:
      return "oculto";
    case Mark::kFilled:
      return "lleno";
    case Mark::kOutlined:
      return "contorno";
    case Mark::kInked:
      return "tinta";
    case Mark::kPlain:
      break;
  }
  return "";
}

void print(const char* drawing, const Window& window, const Lighting& lighting) {
  const auto order = window.order();
  for (std::size_t place = 0; place < order.size(); ++place) {
    const Mark mark = lighting.at(place);
    if (mark == Mark::kPlain || !order[place].control->visible) continue;
    std::printf("%s\t%s %d\t%s\n", drawing, std::string(order[place].name).c_str(),
                order[place].index, mark_name(mark));
  }
  if (const auto cut = lighting.cut()) std::printf("%s\tcorte\t%zu\n", drawing, cut->second);
  if (!lighting.note().empty()) {
    std::printf("%s\tnota\t%s\n", drawing, velmor::encode_utf8(lighting.note()).c_str());
  }
}

int fail(const std::string& line) {
  std::fprintf(stderr, "lit_controls: %s\n", line.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  velmor::provide_runtime_folder();
  const auto app = velmor::start_application(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  velmor::Naming naming = velmor::Naming::kAsReached;
  if (!args.empty() && args.front() == "--conjuntos") {
    naming = velmor::Naming::kAsSet;
    args.erase(args.begin());
  }
  std::optional<std::string> word;
  if (args.size() >= 2 && args[0] == "--word") {
    word = args[1];
    args.erase(args.begin(), args.begin() + 2);
  } else if (!args.empty() && args[0] == "--steps") {
    args.erase(args.begin());
  } else {
    return fail("uso: lit_controls [--conjuntos] --steps ARCHIVO [PASO...] | --word W ARCHIVO");
  }
  if (args.empty()) return fail("falta el archivo");

  velmor::LoadedFile loaded = velmor::load_file(args[0]);
  if (loaded.failure) return fail(loaded.failure->message);
  const velmor::NfaData& nfa = loaded.nfa;
  const velmor::Result<velmor::DfaData> dfa = velmor::convert_drawn(nfa, naming);
  if (!dfa) return fail(dfa.failure().message);
  const Window afnd_window = velmor::diagram::crear_afnd(nfa, velmor::diagram::qt_measure());
  const Window afd_window =
      velmor::diagram::crear_afd(nfa, dfa.value(), velmor::diagram::qt_measure());
  const auto afnd = velmor::diagram::partes_afnd(afnd_window, nfa);
  const auto afd = velmor::diagram::partes_afd(afd_window, nfa, dfa.value());

  Lighting afnd_lights, afd_lights;
  const auto show = [&](std::size_t step, const auto& lighting) {
    lighting.show(step, afnd_lights, afd_lights);
    std::printf("paso %zu\n", step);
    print("afnd", afnd_window, afnd_lights);
    print("afd", afd_window, afd_lights);
  };
  const auto each_step = [&](std::size_t last, const auto& lighting) {
    if (args.size() == 1) {
      for (std::size_t step = 0; step <= last; ++step) show(step, lighting);
    }
    for (std::size_t i = 1; i < args.size(); ++i) show(std::stoul(args[i]), lighting);
  };
  if (word) {
    const velmor::WordRunner runner(nfa, dfa.value());
    const velmor::Texto typed =
        velmor::typed_word(velmor::decode_utf8(*word).value_or(velmor::Texto()), nfa.alfabeto);
    const velmor::Result<velmor::WordTrace> trace = runner.trace(typed);
    if (!trace) return fail(trace.failure().message);
    const velmor::diagram::WordLighting lighting(nfa, runner, typed, trace.value(), afnd, afd);
    each_step(lighting.last(), lighting);
  } else {
    const velmor::Result<std::vector<velmor::Paso>> steps = velmor::pasos(nfa, {}, naming);
    if (!steps) return fail(steps.failure().message);
    const velmor::diagram::ConstructionLighting lighting(nfa, steps.value(), afnd, afd);
    each_step(lighting.steps(), lighting);
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
