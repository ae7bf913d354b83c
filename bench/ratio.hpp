#pragma once
// What every benchmark program here is measured against: one plain 640x480x4-byte memcpy,
// the cost of moving one full frame, run in the same process as the code under test.

#include <initializer_list>
#include <utility>

namespace dv::bench {

// Runs every registered benchmark (the frame memcpy included), prints the usual table, then a
// last line "RATIO <ratio_name> <value>" where value = time per iteration of `measured` / time
// per iteration of the memcpy. Returns the exit status for main; non-zero when either
// benchmark did not run (e.g. filtered out) or an argument was not understood.
int runWithRatio(int argc, char** argv, const char* ratio_name, const char* measured);
// The same with one RATIO line per (ratio_name, measured) pair, in the order given.
int runWithRatios(int argc, char** argv,
                  std::initializer_list<std::pair<const char*, const char*>> ratios);

}  // namespace dv::bench
