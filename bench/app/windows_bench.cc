// The real windows, driven offscreen as a student drives them, on the
// three-state example (argument 0), the 13th-from-the-end NFA (1: 8192 DFA
// states, 16,388 items in Lb_afd) and the random NFA of 60 names (2: some
// 16,000 DFA states, a 42 MB listing): how long "AFND ==> AFD" keeps the main window
// busy until it is back in the event loop with its list painted, how long
// "Ver AFD" takes until its window is shown and painted, and one full
// repaint of AFD, at 100 % and zoomed to 25 % and 400 % (argument 1, the
// zoom in percent, on the 13th-from-the-end NFA). A step forward in "Paso a
// paso" and in "Probar palabra". And the editor's check of
// a file of 16 MB (samples::long_afnd_txt), as it runs after a pause in
// typing: the text's bytes, read and checked, marked and listed (argument
// 0), and the part of that which holds the window's thread (1).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/editor_window.h"
#include "app/failure_report.h"
#include "app/main_window.h"
#include "app/program_window.h"
#include "app/runtime_folder.h"
#include "app/steps_window.h"
#include "app/word_window.h"
#include "tests/support/samples.h"
#include "view/units.h"

namespace velmor {
namespace {

NfaData sample(int which) {
  switch (which) {
    case 0:
      return samples::example_nfa();
    case 1:
      return samples::kth_from_end(13);
    default:
      return samples::dense_random_nfa(28);
  }
}

// Everything the event loop has to do now: posted events, layout, paints.
void settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_Tansforma(benchmark::State& state) {
  const NfaData nfa = sample(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<MainWindow>(nfa);
    window->show();
    settle();
    state.ResumeTiming();
    window->convert_button()->click();
    window->repaint();
    settle();
    state.PauseTiming();
    window.reset();
    settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Tansforma)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_VerAfd(benchmark::State& state) {
  MainWindow window(sample(static_cast<int>(state.range(0))));
  window.show();
  window.convert_button()->click();
  settle();
  for (auto _ : state) {
    window.view_dfa_button()->click();
    window.dfa_window()->repaint();
    settle();
    state.PauseTiming();
    window.dfa_window()->close();
    settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VerAfd)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Argument 1: the zoom in percent, set about the middle of the window as it
// opens, on the start of the row.
void BM_RepaintAfd(benchmark::State& state) {
  MainWindow window(sample(static_cast<int>(state.range(0))));
  window.show();
  window.convert_button()->click();
  window.view_dfa_button()->click();
  settle();
  diagram::DiagramWindow* afd = window.dfa_window();
  afd->set_zoom(static_cast<double>(state.range(1)) / 100);
  afd->repaint();
  for (auto _ : state) afd->repaint();
}
BENCHMARK(BM_RepaintAfd)
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({2, 100})
    ->Args({1, 25})
    ->Args({1, 400})
    ->Args({2, 25})
    ->Unit(benchmark::kMillisecond);

// A step forward in "Paso a paso" (argument 1: 0) or "Probar palabra" (1,
// on a word of 64 symbols) on the 13th-from-the-end NFA (argument 0: 1):
// the click, the lighting of both drawings, and the step window and both
// drawings repainted. Back to the start, untimed, at the end.
void BM_StepForward(benchmark::State& state) {
  MainWindow window(sample(static_cast<int>(state.range(0))));
  window.show();
  const bool word = state.range(1) == 1;
  if (word) {
    window.view_word_clicked();
  } else {
    window.view_steps_clicked();
  }
  settle();
  StepControls* controls = nullptr;
  QWidget* stepping = nullptr;
  if (word) {
    auto* w = static_cast<WordWindow*>(window.word_window());
    w->field().setText(QString(64, QLatin1Char('a')).replace(3, 1, QLatin1Char('b')));
    w->run_button().click();
    controls = &w->controls();
    stepping = w;
  } else {
    auto* s = static_cast<StepsWindow*>(window.steps_window());
    controls = &s->controls();
    stepping = s;
  }
  settle();
  for (auto _ : state) {
    if (controls->position() == controls->last()) {
      state.PauseTiming();
      controls->go_to(0);
      settle();
      state.ResumeTiming();
    }
    controls->next_button()->click();
    stepping->repaint();
    window.nfa_window()->repaint();
    window.dfa_window()->repaint();
    settle();
  }
}
BENCHMARK(BM_StepForward)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_EditorCheck(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("AFND.TXT"));
  const std::string bytes = samples::long_afnd_txt();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size())) {
    state.SkipWithError("cannot write the file");
    return;
  }
  file.close();
  EditorWindow editor;
  editor.set_check(check_text);
  if (editor.open(diagram::to_path(path))) {
    state.SkipWithError("cannot open the file");
    return;
  }
  // Argument 0: from the check's start to its marks shown; 1: the part of
  // it that holds the window's thread (the copy of the text).
  const bool thread_only = state.range(0) == 1;
  const auto wait = [&editor] {
    while (editor.checking()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  };
  wait();
  for (auto _ : state) {
    editor.check_now();
    if (thread_only) state.PauseTiming();
    wait();
    if (thread_only) state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_EditorCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  velmor::provide_runtime_folder();
  velmor::Application app(argc, argv);
  velmor::set_failure_presenter([](const velmor::Failure& failure) {
    std::fprintf(stderr, "%s\n", failure.message.c_str());
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
