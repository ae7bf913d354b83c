// --help and --version: answered wherever they stand, nothing printed for other arguments.
#include "startup/info_options.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "startup/program_name.hpp"
#include "startup/version.hpp"

namespace {

// What answerInfoOption returned and every byte it wrote to its stream.
struct Answer {
  int status;
  std::string printed;
};

// Gives answerInfoOption the program name "deep-vein" and its usage text, with a temporary file as
// the output stream, then reads that file back from the start so tests compare exactly what was
// printed.
Answer ask(std::vector<const char*> args) {
  std::FILE* out = std::tmpfile();
  const int status = dv::answerInfoOption(static_cast<int>(args.size()), args.data(), "deep-vein",
                                          "Usage: deep-vein\n", out);
  // Writing leaves the position at the end, so without the rewind fgetc would read nothing.
  std::rewind(out);
  std::string printed;
  for (int c; (c = std::fgetc(out)) != EOF;) printed += static_cast<char>(c);
  std::fclose(out);
  return {status, printed};
}

TEST(InfoOptions, HelpAndVersionAreAnsweredWhereverTheyStand) {
  EXPECT_EQ(ask({"prog", "--help"}).printed, "Usage: deep-vein\n");
  // A word that is not an info option, placed before --help, does not stop the answer.
  EXPECT_EQ(ask({"prog", "-x", "--help"}).status, 0);
  const auto version = ask({"prog", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.printed, std::string("deep-vein ") + dv::kProgramVersion + "\n");
  EXPECT_NE(std::string(dv::kProgramVersion), "");
  // The first of the two wins.
  EXPECT_EQ(ask({"prog", "--version", "--help"}).printed, version.printed);
  // A program with a version of its own prints that one.
  std::FILE* out = std::tmpfile();
  const char* args[] = {"prog", "--version"};
  // The optional last argument replaces kProgramVersion in the version line.
  EXPECT_EQ(dv::answerInfoOption(2, args, "dv_editor", "", out, "1.1"), 0);
  std::rewind(out);
  char line[64] = "";
  EXPECT_NE(std::fgets(line, sizeof line, out), nullptr);
  std::fclose(out);
  EXPECT_STREQ(line, "dv_editor 1.1\n");
}

TEST(ProgramName, TheLastPartOfHowTheProgramWasStarted) {
  const struct {
    std::vector<const char*> argv;
    const char* name;
  } table[] = {
      {{"/usr/games/deep-vein"}, "deep-vein"},
      {{"./DEEP_VEIN", "--window"}, "DEEP_VEIN"},
      {{"dv_editor"}, "dv_editor"},
      {{""}, "fallback"},
      {{"/usr/games/"}, "fallback"},
      {{}, "fallback"},
  };
  // Each row calls rememberProgramName again before programName is read, so no row sees the name
  // left by an earlier one. An empty argv, an empty word or a path ending in a slash all give the
  // fallback.
  for (const auto& row : table) {
    dv::rememberProgramName(static_cast<int>(row.argv.size()), row.argv.data(), "fallback");
    EXPECT_STREQ(dv::programName(), row.name);
  }
}

TEST(InfoOptions, OtherArgumentsAreLeftToTheProgram) {
  for (const auto& args : std::vector<std::vector<const char*>>{
           {"prog"}, {"prog", "-platform", "offscreen"}, {"prog", "--helpme"}, {"prog", "-h"}}) {
    const auto answer = ask(args);
    // -1 means nothing was answered; "-h" and "--helpme" are not taken for --help.
    EXPECT_EQ(answer.status, -1);
    EXPECT_EQ(answer.printed, "");
  }
}

}  // namespace
