#pragma once
// This process's memory as the system counts it (its resident set), for a budget that covers
// everything the solver holds, not only its tables.

#include <cstddef>

namespace dv {

// The resident set now, in bytes; 0 when the system does not say.
std::size_t residentBytes();

// The largest the resident set has been since the process started, in bytes; 0 when the
// system does not say.
std::size_t peakResidentBytes();

}  // namespace dv
