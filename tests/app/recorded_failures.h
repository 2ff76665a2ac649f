// What reaches the failure report during a test, recorded; the test-wide
// presenter comes back when the recorder goes.
#pragma once

#include <vector>

#include "app/failure_report.h"

namespace velmor::testing_support {

class RecordedFailures {
 public:
  RecordedFailures()
      : previous_(set_failure_presenter([this](const Failure& f) { failures.push_back(f); })) {}
  ~RecordedFailures() { set_failure_presenter(previous_); }
  RecordedFailures(const RecordedFailures&) = delete;
  RecordedFailures& operator=(const RecordedFailures&) = delete;

  std::vector<Failure> failures;

 private:
  FailurePresenter previous_;
};

}  // namespace velmor::testing_support
