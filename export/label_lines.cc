/*
 * Cuts a label greedily from the left; the lines joined in order give it back unchanged.
 */
#include "export/label_lines.h"

namespace velmor::exports {

std::vector<Texto> label_lines(const Texto& label, std::size_t width) {
  std::vector<Texto> lines;
  std::size_t start = 0;
  while (label.size() - start > width) {
    const std::size_t comma = label.rfind(U',', start + width - 1);
    // A comma before `start` belongs to an earlier line; cutting there would never advance. With
    // width 4, "{q0,q1}" gives "{q0," and "q1}".
    const std::size_t end = comma != Texto::npos && comma >= start ? comma + 1 : start + width;
    lines.push_back(label.substr(start, end - start));
    start = end;
  }
  // Runs even for an empty label, so the result always has a front().
  lines.push_back(label.substr(start));
  return lines;
}

}  // namespace velmor::exports
