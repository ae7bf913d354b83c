#pragma once
// When the `music` window plays channel 1 again. Its timer `snd1` ticks every second from
// PlaySnd1 and reads the position in whole seconds (halves to even); the first tick that reads
// the same as the tick before (the start reading 0) starts the piece again from 0, on the same
// tick grid. So a piece of a given length comes again at a fixed period, one to two seconds
// after its end. A player that cannot run the window itself (the browser's) loops by this.

#include <cstdint>

namespace dv {

// The milliseconds from one start of a piece `length_seconds` long to the next.
std::uint32_t musicLoopPeriodMs(double length_seconds);

}  // namespace dv
