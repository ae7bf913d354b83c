#pragma once
// dv_solve --report: one line per track, for a designer or CI looking over a folder.
//
//   level8.trk: winnable, steps 108, states 1588, guards 7, hunters 0, bombs 0, never near: bonus
//   2,5 iron 13,5 walled_exit.trk: unwinnable, states 0 big.trk: undecided (time), states 120634
//   short_file.trk: not a track: 62 <the game's description>
//
// "never near" lists the objects (as loaded, any kind) whose cell and its eight
// neighbours the found route's player never stands in; "none" when it passes them all.

#include <ostream>
#include <string>
#include <vector>

#include "solver.hpp"

namespace dv {

// The tracks named by `paths`: a folder stands for its tracks in the game's order.
std::vector<std::string> reportTracks(const std::vector<std::string>& paths);

// The line for one answer (without the track's name).
std::string reportLine(const SolveResult& r);

// Solves every track of `paths` with `limits` and writes one line each to `out`. Returns
// 0 when every track is winnable, 1 otherwise.
int writeReport(const std::vector<std::string>& paths, const SolveLimits& limits,
                std::ostream& out);

}  // namespace dv
