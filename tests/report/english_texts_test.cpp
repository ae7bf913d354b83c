// The failures the player is told about, in the catalogue's language: the dialog and the
// errors.log record carry the same English sentence (the record in the log's own format), and
// with no catalogue the texts stay as written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "disk/disk_folder.hpp"
#include "lang/catalogue.hpp"
#include "lang/text.hpp"
#include "platform/event_loop.hpp"
#include "platform/sdl_session.hpp"
#include "play/line_reader.hpp"
#include "play/null_game_host.hpp"
#include "play/sdfunctions.hpp"
#include "report/error_path.hpp"
#include "report/mistake.hpp"
#include "report/report_line.hpp"
#include "support/fixed_time.hpp"
#include "support/queue_event_source.hpp"
#include "support/temp_folder.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

// Uses the English catalogue the build compiled, for one test.
struct English : ::testing::Test {
  English() {
    const std::vector<std::string> folders{DV_LOCALE_DIR};
    EXPECT_EQ(availableLanguages(folders), std::vector<std::string>{"en"});
    std::ifstream in(std::string(DV_LOCALE_DIR) + "/en/LC_MESSAGES/deep-vein.mo", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    Catalogue catalogue;
    std::string error;
    EXPECT_TRUE(catalogue.read(bytes, error)) << error;
    useLanguage("en", std::move(catalogue));
  }
  ~English() override { useLanguage("", Catalogue()); }
};

// The message of the GameError `fail` throws.
std::string failure(const std::function<void()>& fail) {
  try {
    fail();
  } catch (const GameError& e) {
    return e.what();
  }
  ADD_FAILURE() << "no GameError";
  return {};
}

struct Case {
  const char* what;
  std::function<void()> fail;
  std::string path;  // stands for % in the texts below
  const char* russian;
  const char* english;
};

std::vector<Case> failures(const test::TempFolder& dir) {
  return {
      {"a file that is not there", [&] { DiskFolder(dir.path()).readFile(dir.file("gone.trk")); },
       dir.file("gone.trk"), "Файл «%» не найден", "File “%” not found"},
      {"a folder where a file should be", [&] { DiskFolder(dir.path()).readFile(dir.path()); },
       dir.path(), "Ошибка доступа к файлу «%»: это не обычный файл",
       "Cannot access the file “%”: not a regular file"},
      {"a track that ends before its marker",
       [] {
         LineReader file("first\nsecond\n", "level1.trk");
         ReadToMarker(file, "[END]");
       },
       "", "Файл «level1.trk», строка 3: конец файла, метка «[END]» не найдена",
       "File “level1.trk”, line 3: the file ends before the marker “[END]”"},
  };
}

// `pattern` with each % replaced by `path`.
std::string with(std::string pattern, const std::string& path) {
  for (std::size_t at; (at = pattern.find('%')) != std::string::npos;) pattern.replace(at, 1, path);
  return pattern;
}

TEST(Texts, WithNoCatalogueTheFailuresReadAsWritten) {
  test::TempFolder dir;
  for (const Case& c : failures(dir)) EXPECT_EQ(failure(c.fail), with(c.russian, c.path)) << c.what;
}

TEST_F(English, TheFailuresReadInTheCatalogue) {
  test::TempFolder dir;
  for (const Case& c : failures(dir)) EXPECT_EQ(failure(c.fail), with(c.english, c.path)) << c.what;
}

TEST_F(English, TheLogRecordIsTheSentenceTheDialogShowed) {
  SdlSession sdl;
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  test::TempFolder dir;
  NullGameHost window;
  Mistake mistake{loop, dir.path(), {[] {}, [] {}}, test::fixedTime};
  loop.setModalScript([&](Window&) { mistake.continue_Click(); });
  const std::string missing = dir.file("level9.trk");
  takeErrorPath(window, "game", mistake, loop,
                GameError(53, failure([&] { DiskFolder(dir.path()).readFile(missing); })));
  // The player reads plain words; the log keeps its one format, with the same sentence.
  const std::string sentence = "File “" + missing + "” not found";
  EXPECT_NE(mistake.rep().find(". Error in the game window: " + sentence), std::string::npos)
      << mistake.rep();
  const std::string log = dir.read("errors.log");
  EXPECT_EQ(log.substr(0, log.find('.')), mistake.rep().substr(0, mistake.rep().find('.')));
  EXPECT_NE(log.find(". Error In [game]; 53 - " + sentence + "\r\n"), std::string::npos) << log;
  EXPECT_EQ(mistake.logLine(), "The report was added to errors.log in " +
                                   shownFolder(dir.path(), std::getenv("HOME"), 48) +
                                   ". You can send that file to the author by e-mail.");
}

}  // namespace
}  // namespace dv
