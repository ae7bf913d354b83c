#pragma once
// The menu's error policy: a statement that fails is skipped and the next one runs, with no
// message and no report.

#include <exception>

namespace dv {

template <class Statement>
void resumeNext(Statement&& statement) {
  try {
    statement();
  } catch (const std::exception&) {
    // skipped, as the policy says
  }
}

}  // namespace dv
