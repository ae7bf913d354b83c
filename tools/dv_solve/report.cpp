/*
 * Turns solver answers into a one-line-per-track report. reportTracks expands each directory
 * argument into its tracks through a DiskFolder. It keeps any other path as given, and it also
 * keeps a directory whose listing throws GameError. writeReport solves those tracks one after
 * another and prints each file name with reportLine's text. It returns 1 if any track ends in an
 * outcome other than found. For a found track, reportLine adds the loaded objects that the route's
 * player never comes within one cell of.
 */
#include "report.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "disk/disk_folder.hpp"
#include "play/game_error.hpp"

namespace dv {
namespace {

std::string objectName(int16_t code) {
  switch (code) {
    case kObjBonus:
      return "bonus";
    case kObjCoal:
      return "coal";
    case kObjGold:
      return "gold";
    case kObjIron:
      return "iron";
    case kObjExit:
      return "exit";
    case kObjBomb:
      return "bomb";
    default:
      return "object " + std::to_string(code);
  }
}

// True when some route cell is the same as `cell` or one of its eight neighbours: column (%
// kGridSide) and row (/ kGridSide) each differ by at most one. With a side of 16, route cell 35
// (column 3, row 2) is near cell 52 (column 4, row 3).
bool passesNear(const std::vector<int>& route, int cell) {
  return std::any_of(route.begin(), route.end(), [cell](int at) {
    return std::abs(at % kGridSide - cell % kGridSide) <= 1 &&
           std::abs(at / kGridSide - cell / kGridSide) <= 1;
  });
}

}  // namespace

std::vector<std::string> reportTracks(const std::vector<std::string>& paths) {
  std::vector<std::string> tracks;
  for (const std::string& path : paths) {
    std::error_code ec;
    // The error_code overload does not throw. A missing or unreadable path yields false, so it is
    // passed on and later reported as a track that does not load.
    if (!std::filesystem::is_directory(path, ec)) {
      tracks.push_back(path);
      continue;
    }
    try {
      const DiskFolder folder(path);
      for (const std::string& name : folder.findTracks()) tracks.push_back(folder.join(name));
    } catch (const GameError&) {
      tracks.push_back(path);  // reported as the track that does not load
    }
  }
  return tracks;
}

std::string reportLine(const SolveResult& r) {
  const std::string states = "states " + std::to_string(r.states);
  switch (r.outcome) {
    case SolveOutcome::kFound: {
      std::string far;
      // Scans in row-major order, so the never-near list comes out sorted by row, then column.
      for (int cell = 0; cell < kGridSide * kGridSide; ++cell) {
        const int16_t o = r.objects[static_cast<std::size_t>(cell)];
        if (o == kObjNone || passesNear(r.route, cell)) continue;
        far += " " + objectName(o) + " " + std::to_string(cell % kGridSide) + "," +
               std::to_string(cell / kGridSide);
      }
      // Counts bombs in the object layer as loaded, not as left by the route.
      const auto bombs = std::count(r.objects.begin(), r.objects.end(), kObjBomb);
      return "winnable, steps " + std::to_string(r.recording.size()) + ", " + states + ", guards " +
             std::to_string(r.guards) + ", hunters " + std::to_string(r.hunters) + ", bombs " +
             std::to_string(bombs) + ", never near:" + (far.empty() ? std::string(" none") : far);
    }
    case SolveOutcome::kUnwinnable:
      return "unwinnable, " + states;
    case SolveOutcome::kGaveUp:
      return "undecided (" + r.limit + "), " + states;
    // Breaks out to the shared line after the switch, which also serves any outcome value not
    // listed.
    case SolveOutcome::kLoadFailed:
      break;
  }
  // Without a load_error this prints "0" and an empty description.
  return "not a track: " + std::to_string(r.load_error ? r.load_error->number() : 0) + " " +
         (r.load_error ? r.load_error->description() : std::string());
}

int writeReport(const std::vector<std::string>& paths, const SolveLimits& limits,
                std::ostream& out) {
  int status = 0;
  for (const std::string& track : reportTracks(paths)) {
    const SolveResult r = solveTrack(track, limits);
    // Flushing each line makes every result visible as soon as its track is solved, before the
    // next search starts.
    out << std::filesystem::path(track).filename().string() << ": " << reportLine(r) << "\n"
        << std::flush;
    // Gave-up and load failures count as failures too, not only unwinnable tracks.
    if (r.outcome != SolveOutcome::kFound) status = 1;
  }
  return status;
}

}  // namespace dv
