// The report line in the user's date and time formats, and appending it to the log.

#include "report/report_line.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <clocale>
#include <filesystem>
#include <future>
#include <string>

#include "support/fixed_time.hpp"
#include "support/temp_folder.hpp"

namespace dv {
namespace {

// Sets LC_TIME for one test and puts the old one back.
class TimeLocale {
 public:
  explicit TimeLocale(const char* name) : old_(std::setlocale(LC_TIME, nullptr)) {
    ok_ = std::setlocale(LC_TIME, name) != nullptr;
  }
  ~TimeLocale() { std::setlocale(LC_TIME, old_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

TEST(ReportLine, RussianDateAndTime) {
  TimeLocale ru("ru_RU.UTF-8");
  ASSERT_TRUE(ru.ok()) << "the build generates ru_RU.UTF-8 under LOCPATH";
  EXPECT_EQ(composeReportLine(test::fixedTime(), "game", 9, "Индекс вне диапазона"),
            "15.03.2004 14:05:33. Error In [game]; 9 - Индекс вне диапазона");
}

TEST(ReportLine, NumbersKeepTheirSignWithoutPadding) {
  TimeLocale c("C");
  const struct {
    std::int32_t number;
    const char* piece;
  } table[] = {{9, "]; 9 - "},
               {-5, "]; -5 - "},
               {0, "]; 0 - "},
               {-2147220992, "]; -2147220992 - "},
               {INT32_MIN, "]; -2147483648 - "}};
  for (const auto& row : table) {
    const std::string line = composeReportLine(test::fixedTime(), "game", row.number, "x");
    EXPECT_EQ(line, "03/15/04 14:05:33. Error In [game" + std::string(row.piece) + "x");
  }
}

TEST(ReportLine, WithNoCatalogueTheDialogShowsTheLogsLine) {
  TimeLocale ru("ru_RU.UTF-8");
  ASSERT_TRUE(ru.ok());
  for (const std::int32_t number : {9, -5, INT32_MIN})
    EXPECT_EQ(shownReportLine(test::fixedTime(), "game", number, "Файл «a%1.trk» не найден"),
              composeReportLine(test::fixedTime(), "game", number, "Файл «a%1.trk» не найден"));
}

TEST(ReportLine, TheLogsFolderAsThePlayerReadsIt) {
  const struct {
    const char* path;
    const char* home;
    std::size_t max;
    const char* shown;
  } table[] = {
      {"/home/ann/.local/share/deep-vein", "/home/ann", 48, "~/.local/share/deep-vein"},
      {"/home/ann/.local/share/deep-vein", "/home/ann/", 48, "~/.local/share/deep-vein"},
      {"/home/ann", "/home/ann", 48, "~"},
      {"/home/anna/games", "/home/ann", 48, "/home/anna/games"},
      {"/opt/games/deep-vein", nullptr, 48, "/opt/games/deep-vein"},
      {"/opt/games/deep-vein", "relative", 48, "/opt/games/deep-vein"},
      {"/opt/games/deep-vein", "/home/ann", 10, "…deep-vein"},
      {"/игры/глубокая", "/home/ann", 6, "…бокая"},
  };
  for (const auto& row : table)
    EXPECT_EQ(shownFolder(row.path, row.home, row.max), row.shown) << row.path;
}

TEST(ReportLog, CreatedWhenMissingThenAppendedLineByLine) {
  test::TempFolder dir;
  dir.write("errors.log", "");
  std::filesystem::remove(dir.file("errors.log"));
  EXPECT_TRUE(appendReportLine(dir.file("errors.log"), "first"));
  EXPECT_TRUE(appendReportLine(dir.file("errors.log"), "второй"));
  EXPECT_EQ(dir.read("errors.log"), "first\r\nвторой\r\n");
}

TEST(ReportLog, EarlierLinesStay) {
  test::TempFolder dir;
  dir.write("errors.log", "old line\r\n");
  appendReportLine(dir.file("errors.log"), "new line");
  EXPECT_EQ(dir.read("errors.log"), "old line\r\nnew line\r\n");
}

TEST(ReportLog, ALogThatCannotBeOpenedIsReportedNotThrown) {
  test::TempFolder dir;
  std::filesystem::create_directory(dir.file("errors.log"));
  EXPECT_FALSE(appendReportLine(dir.file("errors.log"), "line"));
  EXPECT_FALSE(appendReportLine(dir.file("missing/errors.log"), "line"));
}

// A log that is a link, to a file or to nowhere, is left alone: nothing is written anywhere.
TEST(ReportLog, ALinkedLogIsNotFollowed) {
  test::TempFolder dir, outside;
  outside.write("victim", "keep\r\n");
  std::filesystem::create_symlink(outside.file("victim"), dir.file("errors.log"));
  EXPECT_FALSE(appendReportLine(dir.file("errors.log"), "line"));
  EXPECT_EQ(outside.read("victim"), "keep\r\n");

  std::filesystem::remove(dir.file("errors.log"));
  std::filesystem::create_symlink(outside.file("created"), dir.file("errors.log"));
  EXPECT_FALSE(appendReportLine(dir.file("errors.log"), "line"));
  EXPECT_FALSE(outside.exists("created"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("errors.log")));
}

// A log that is not a regular file is never written and never waits: a FIFO with no reader
// (opening it for writing would block for good) and one with a reader (the line would go to
// whoever reads it).
TEST(ReportLog, ALogThatIsNotARegularFileIsNotWrittenAndNeverBlocks) {
  for (const bool with_reader : {false, true}) {
    SCOPED_TRACE(with_reader ? "FIFO with a reader" : "FIFO without a reader");
    test::TempFolder dir;
    const std::string log = dir.file("errors.log");
    ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    const int reader = with_reader ? open(log.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    auto append = std::async(std::launch::async, [&] { return appendReportLine(log, "line"); });
    const bool returned = append.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "the open waited for a reader";
    // Let a blocked writer go, so the test ends either way.
    const int late_reader = returned ? -1 : open(log.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_FALSE(append.get());
    char byte;
    const int fd = with_reader ? reader : late_reader;
    if (fd >= 0) {
      EXPECT_LE(read(fd, &byte, 1), 0) << "the line went into the FIFO";
      close(fd);
    }
  }
}

// Control characters (a file name may hold any of them) become escapes, so each record is
// exactly one line of the log; everything else, UTF-8 or not, is written as it is.
TEST(ReportLog, ControlCharactersAreEscapedSoARecordIsOneLine) {
  const struct {
    std::string line;
    std::string written;
  } table[] = {
      {"a\nb", "a\\nb"},
      {"a\r\nb", "a\\r\\nb"},
      {"tab\there", "tab\\there"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\x1b[31m\x7f\x01", "\\x1b[31m\\x7f\\x01"},
      {"Файл «уровень.trk»", "Файл «уровень.trk»"},
      {"raw \xff\xfe bytes \\ kept", "raw \xff\xfe bytes \\ kept"},
  };
  for (const auto& row : table) {
    test::TempFolder dir;
    EXPECT_TRUE(appendReportLine(dir.file("errors.log"), row.line));
    EXPECT_EQ(dir.read("errors.log"), row.written + "\r\n") << row.written;
  }
}

}  // namespace
}  // namespace dv
