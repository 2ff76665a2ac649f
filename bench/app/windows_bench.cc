// The real windows, driven offscreen as a student drives them, on the
// three-state example (argument 0), the 13th-from-the-end NFA (1: 8192 DFA
// states, 16,388 items in Lb_afd) and the random NFA of 60 names (2: some
// 16,000 DFA states, a 42 MB listing): how long "AFND ==> AFD" keeps the main window
// busy until it is back in the event loop with its list painted, how long
// "Ver AFD" takes until its window is shown and painted, and one full
// repaint of AFD.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/failure_report.h"
#include "app/main_window.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

NfaData example() {
  return samples::nfa_of({U"a", U"b"}, U"q0", {U"q2"},
                         {U"d(q0,a)={q0,q1}", U"d(q0,b)={q0}", U"d(q1,b)={q2}"});
}

NfaData sample(int which) {
  switch (which) {
    case 0:
      return example();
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

void BM_RepaintAfd(benchmark::State& state) {
  MainWindow window(sample(static_cast<int>(state.range(0))));
  window.show();
  window.convert_button()->click();
  window.view_dfa_button()->click();
  settle();
  diagram::DiagramWindow* afd = window.dfa_window();
  for (auto _ : state) afd->repaint();
}
BENCHMARK(BM_RepaintAfd)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  velmor::Application app(argc, argv);
  velmor::set_failure_presenter([](const velmor::Failure& failure) {
    std::fprintf(stderr, "%s\n", failure.message.c_str());
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
