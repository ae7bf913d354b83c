#include "report/report_line.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "lang/text.hpp"
#include "posix/file_io.hpp"

namespace dv {
namespace {

std::string format(const char* pattern, const std::tm& when) {
  char buf[128];
  const std::size_t n = std::strftime(buf, sizeof buf, pattern, &when);
  return std::string(buf, n);
}

// `line` with each control character as an escape: \n \r \t, else \xHH.
std::string escapeControls(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  static const char kHex[] = "0123456789abcdef";
  for (char c : line) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

}  // namespace

std::string composeReportLine(const std::tm& when, std::string_view FormName, std::int32_t ErrNum,
                              std::string_view ErrDesc) {
  std::string line = format("%x", when);
  line += ' ';
  line += format("%X", when);
  line += ". Error In [";
  line += FormName;
  line += "]; ";
  line += std::to_string(ErrNum);
  line += " - ";
  line += ErrDesc;
  return line;
}

std::string shownReportLine(const std::tm& when, std::string_view FormName, std::int32_t ErrNum,
                            std::string_view ErrDesc) {
  // TRANSLATORS: the error dialog's report line: %1 the date, %2 the time, %3 the window's
  // inner name ("game"), %4 the error's number, %5 what went wrong. The log keeps this
  // Russian form whatever the language; the dialog may leave out the inner name and number.
  return trf("%1 %2. Error In [%3]; %4 - %5",
             {format("%x", when), format("%X", when), FormName, std::to_string(ErrNum), ErrDesc});
}

std::string shownFolder(const std::string& path, const char* home, std::size_t max_chars) {
  std::string out = path;
  if (home && home[0] == '/') {
    std::string h = home;
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    if (out == h) {
      out = "~";
    } else if (out.size() > h.size() && out.compare(0, h.size(), h) == 0 && out[h.size()] == '/') {
      out = "~" + out.substr(h.size());
    }
  }
  // Counted in letters, cut only between them.
  std::size_t letters = 0;
  for (unsigned char c : out) letters += (c & 0xC0) != 0x80;
  if (letters <= max_chars) return out;
  const std::size_t drop = letters - (max_chars - 1);
  std::size_t at = 0;
  for (std::size_t seen = 0; at < out.size(); ++at) {
    if ((static_cast<unsigned char>(out[at]) & 0xC0) == 0x80) continue;
    if (seen++ == drop) break;
  }
  return "…" + out.substr(at);
}

std::tm localNow() {
  const std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

std::string reportRecord(const std::string& line) {
  return escapeControls(line) + "\r\n";
}

std::string logFailure(int error) {
  switch (error) {
    case ELOOP:
      return tr("это символическая ссылка");
    case EISDIR:
      return tr("это папка");
    case ENXIO:
      return tr("это не обычный файл");
    case EACCES:
    case EPERM:
      return tr("нет прав на запись");
    case EROFS:
      return tr("диск защищён от записи");
    case ENOSPC:
    case EDQUOT:
      return tr("на диске нет места");
    case EFBIG:
      return tr("превышен предельный размер файла");
    case ENOENT:
    case ENOTDIR:
      return tr("нет такой папки");
    default:
      return std::strerror(error);
  }
}

bool appendReportLine(const std::string& path, const std::string& line, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  // A log that is a link is not written, wherever it points; a FIFO in its place cannot hold
  // the open up; only a regular file is written.
  OpenedFile log =
      openRegularFile(AT_FDCWD, path, O_WRONLY | O_APPEND | O_CREAT, Links::kRefuse, 0666);
  if (log.error == kNotRegularFile) return fail(tr("это не обычный файл"));
  if (log.error != 0) return fail(logFailure(log.error));
  int error = writeAll(log.fd.get(), reportRecord(line));
  if (const int closed = log.fd.close(); error == 0) error = closed;
  return error == 0 || fail(logFailure(error));
}

}  // namespace dv
