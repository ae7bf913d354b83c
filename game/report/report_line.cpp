#include "report/report_line.hpp"

#include <cstdio>

namespace dv {
namespace {

std::string format(const char* pattern, const std::tm& when) {
  char buf[128];
  const std::size_t n = std::strftime(buf, sizeof buf, pattern, &when);
  return std::string(buf, n);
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

std::tm localNow() {
  const std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

bool appendReportLine(const std::string& path, const std::string& line) {
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  const std::string record = line + "\r\n";
  const bool written = std::fwrite(record.data(), 1, record.size(), f) == record.size();
  const bool closed = std::fclose(f) == 0;
  return written && closed;
}

}  // namespace dv
