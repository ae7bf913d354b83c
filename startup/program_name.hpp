#pragma once
// The program's name as it was started (the last part of argv[0]), for the messages it
// prints on stderr: "deep-vein: …" when installed, "DEEP_VEIN: …" from the build folder.

namespace dv {

// Remembers the name from argv[0]; an empty or missing argv[0] keeps `fallback`. Call once at
// the start of main, before any other thread runs.
void rememberProgramName(int argc, const char* const* argv, const char* fallback);

// The remembered name ("" before rememberProgramName). Safe to read in a signal handler: it
// never changes after start-up and never allocates.
const char* programName();

// Writes "<name>: " and `text` to stderr with write(2) alone: for the last words of a process
// from a signal handler or a watcher thread, where stdio may be locked.
void sayFromAnyThread(const char* text);

}  // namespace dv
