// dv_solve TRACK [options]: searches for a key recording that completes TRACK and prints
// it (dv_replay's alphabet) on stdout; the search figures and the player's route go to
// stderr. dv_solve --report PATH...: one line per track (report.hpp) on stdout.
//
// Exit: 0 found; 1 proven unwinnable (every reachable state within the step limit searched);
// 2 gave up at a limit, or wrong arguments; 3 the track did not load (dv_replay's error
// line on stdout). With --report: 0 every track winnable, 1 not every one, 2 wrong
// arguments.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "json_text.hpp"
#include "report.hpp"
#include "solver.hpp"
#include "startup/info_options.hpp"

namespace {

// kGaveUp is also the exit code for wrong arguments; with --report, writeReport's own return value
// is the exit code.
constexpr int kFound = 0;
constexpr int kUnwinnable = 1;
constexpr int kGaveUp = 2;
constexpr int kLoadFailed = 3;

constexpr const char* kUsage =
    "usage: dv_solve TRACK [--max-steps N] [--time S] [--max-states N] [--max-memory MB]\n"
    "                [--weight W]\n"
    "       dv_solve --report PATH... [options]   one line per track (a folder: its tracks)\n"
    "  --max-steps N    longest recording searched, up to 60000 (default 1000)\n"
    "  --time S         seconds before giving up, per track (default 60)\n"
    "  --max-states N   distinct states kept before giving up (default 40000000)\n"
    "  --max-memory MB  memory the process may hold before giving up (default 1024)\n"
    "  --weight W       1 shortest recording (default); 0 breadth-first, also shortest;\n"
    "                   above 1 trusts the lower bound W times: faster, maybe longer\n"
    "  --help, --version  show this text or the version and exit\n";

// Accepts only text that strtod reads to its very end, with a value in [low, high]; on failure out
// is left unchanged.
bool parseNumber(const std::string& text, double low, double high, double& out) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The negated range test also rejects NaN, which fails every comparison. "10s" is rejected
  // because parsing stops at 's'; "1e3" gives 1000.
  if (text.empty() || end != text.c_str() + text.size() || !(v >= low && v <= high)) return false;
  out = v;
  return true;
}

// One line per 64 steps, so that recordings stay readable in a file.
std::string wrapped(const std::string& recording) {
  // For example, 130 steps print as lines of 64, 64 and 2 characters; an empty recording prints
  // one blank line.
  std::string out;
  for (std::size_t i = 0; i < recording.size(); i += 64) out += recording.substr(i, 64) + "\n";
  return out.empty() ? "\n" : out;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = dv::answerInfoOption(argc, argv, "dv_solve", kUsage); status >= 0)
    return status;
  std::string track;
  std::vector<std::string> report;
  bool reporting = false;
  dv::SolveLimits limits;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    double v = 0;
    // A flag given as the last argument has no value, so it falls through to the error branch, as
    // does a value that is not a number or is out of range.
    const bool has_value = i + 1 < argc;
    if (arg == "--max-steps" && has_value && parseNumber(argv[i + 1], 0, 60000, v)) {
      // Fractional values are truncated, for example --max-steps 12.9 gives 12 and --weight 1.5
      // gives 1.
      limits.max_steps = static_cast<int>(v);
      ++i;
    } else if (arg == "--time" && has_value && parseNumber(argv[i + 1], 0, 1e6, v)) {
      limits.seconds = v;
      ++i;
    } else if (arg == "--max-states" && has_value && parseNumber(argv[i + 1], 1, 1e9, v)) {
      limits.max_states = static_cast<std::size_t>(v);
      ++i;
    } else if (arg == "--max-memory" && has_value && parseNumber(argv[i + 1], 1, 1e7, v)) {
      limits.memory_mb = static_cast<std::size_t>(v);
      ++i;
    } else if (arg == "--weight" && has_value && parseNumber(argv[i + 1], 0, 1000, v)) {
      limits.weight = static_cast<int>(v);
      ++i;
    } else if (arg == "--report" && !reporting && track.empty()) {
      reporting = true;
    } else if (reporting && !arg.empty() && arg[0] != '-') {
      report.push_back(arg);
    } else if (!reporting && track.empty() && !arg.empty() && arg[0] != '-') {
      track = arg;
    } else {
      // Any other argument lands here, including a repeated --report, an unknown flag or an empty
      // string.
      std::cerr << "dv_solve: unexpected argument " << arg << "\n" << kUsage;
      return kGaveUp;
    }
  }
  if (reporting) {
    if (report.empty()) {
      std::cerr << kUsage;
      return kGaveUp;
    }
    try {
      return dv::writeReport(report, limits, std::cout);
    } catch (const std::exception& e) {
      std::cerr << "dv_solve: gave up: " << e.what() << "\n";
      return kGaveUp;
    }
  }
  if (track.empty()) {
    std::cerr << kUsage;
    return kGaveUp;
  }

  dv::SolveResult r;
  try {
    r = dv::solveTrack(track, limits);
  } catch (const std::bad_alloc&) {
    std::cerr << "gave up (memory): the system refused memory\n";
    return kGaveUp;
  } catch (const std::exception& e) {
    std::cerr << "gave up: " << e.what() << "\n";
    return kGaveUp;
  }
  // load_error is read only in this outcome, and the printed line has the same form as dv_replay's
  // error line.
  if (r.outcome == dv::SolveOutcome::kLoadFailed) {
    std::cout << "{\"error\":" << r.load_error->number()
              << ",\"description\":" << dv::jsonString(r.load_error->description()) << "}\n";
    return kLoadFailed;
  }
  const std::string figures = "states " + std::to_string(r.states) + ", expanded " +
                              std::to_string(r.expanded) + ", " + std::to_string(r.seconds) +
                              " s (cpu " + std::to_string(r.cpu_seconds) + " s), memory " +
                              std::to_string((r.process_peak_bytes + (1 << 20) - 1) >> 20) + " MB";
  switch (r.outcome) {
    case dv::SolveOutcome::kFound:
      std::cout << wrapped(r.recording);
      std::cerr << "found: steps " << r.recording.size() << ", " << figures << "\n";
      std::cerr << "route:";
      // Each route cell is a flat index, y*kGridSide + x, printed back as x,y.
      for (const int cell : r.route)
        std::cerr << ' ' << cell % dv::kGridSide << ',' << cell / dv::kGridSide;
      std::cerr << "\n";
      return kFound;
    case dv::SolveOutcome::kUnwinnable:
      std::cerr << "unwinnable: " << figures << "\n" << dv::whyLine(r.why) << "\n";
      return kUnwinnable;
    // Every other outcome is a limit, named by r.limit.
    default:
      std::cerr << "gave up (" << r.limit << "): " << figures << "\n";
      return kGaveUp;
  }
}
