#pragma once
// The one-line error report and the log it is appended to.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace dv {

// The log's name in the program folder.
inline constexpr const char* kErrorLogName = "errors.log";

// "<date> <time>. Error In [<FormName>]; <ErrNum> - <ErrDesc>": the date as %x and the time
// as %X of the current LC_TIME locale, ErrNum in decimal with its sign, no padding.
std::string composeReportLine(const std::tm& when, std::string_view FormName, std::int32_t ErrNum,
                              std::string_view ErrDesc);

// The report line as the dialog shows it: with no catalogue exactly composeReportLine()'s
// text; a catalogue may word it for the player (the log keeps composeReportLine()'s format).
std::string shownReportLine(const std::tm& when, std::string_view FormName, std::int32_t ErrNum,
                            std::string_view ErrDesc);

// The folder `path` as the player reads it: the home folder as "~", and a path longer than
// `max_chars` letters kept to its end after "…".
std::string shownFolder(const std::string& path, const char* home, std::size_t max_chars);

// The local time now, for the report.
std::tm localNow();

// The bytes one report adds to the log: `line` with each control character written as an
// escape (\n \r \t, else \xHH), so the record is one line, then CR LF.
std::string reportRecord(const std::string& line);

// Appends reportRecord(line) to the file at `path`, creating it when missing; a `path` that
// is a symbolic link is not opened, and only a regular file is written (the open never waits,
// not even for a FIFO's reader). Returns whether the line was written whole; when it was not,
// `why` (when given) gets the reason in a few words, for "… не добавлена: <why>".
bool appendReportLine(const std::string& path, const std::string& line, std::string* why = nullptr);

// The reason a write of the log failed with `error` (an errno value), in a few words.
std::string logFailure(int error);

}  // namespace dv
