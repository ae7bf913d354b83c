// Module API's display routines against a recording display.

#include "shell/api.hpp"

#include <gtest/gtest.h>

#include "support/recording_screen_modes.hpp"

namespace dv {
namespace {

// ScreenSizeSave asks only for the desktop size and keeps it as floats in pixels.
TEST(ApiDisplay, ScreenSizeSaveRecordsTheDesktopInPixels) {
  RecordingScreenModes display({2560, 1440}, {{640, 480}, {2560, 1440}});
  ModeSwitch mode_switch(display, false);
  Api api(mode_switch);
  api.ScreenSizeSave();
  EXPECT_EQ(api.savedScreenWidth, 2560.0f);
  EXPECT_EQ(api.savedScreenHeight, 1440.0f);
  EXPECT_EQ(display.calls(), std::vector<std::string>{"desktop"});
}

// Each set lists the modes first. Sizes are rounded half to even: 640.5 gives 640, 641.5 gives
// 642, 479.5 and 480.5 both give 480, while 767.51 gives 768.
TEST(ApiDisplay, DisplayModeSetListsTheModesThenSetsTheRoundedSize) {
  const struct {
    float w, h;
    const char* set;
  } table[] = {
      {640.0f, 480.0f, "set 640x480"},     {640.5f, 480.5f, "set 640x480"},
      {641.5f, 479.5f, "set 642x480"},     {1535.6f, 863.4f, "set 1536x863"},
      {1024.49f, 767.51f, "set 1024x768"},
  };
  for (const auto& row : table) {
    RecordingScreenModes display({640, 480}, {{640, 480}});
    ModeSwitch mode_switch(display, false);
    Api api(mode_switch);
    api.DisplayModeSet(row.w, row.h);
    EXPECT_EQ(display.calls(), (std::vector<std::string>{"modes", row.set})) << row.w;
  }
}

// Restore lists the modes again, then sets the saved desktop size. 1920x1080 is set even though it
// is not among the listed modes.
TEST(ApiDisplay, DisplayModeRestoreSetsTheSavedSize) {
  RecordingScreenModes display({1920, 1080}, {{640, 480}});
  ModeSwitch mode_switch(display, false);
  Api api(mode_switch);
  api.ScreenSizeSave();
  api.DisplayModeSet(640, 480);
  api.DisplayModeRestore();
  EXPECT_EQ(display.calls(), (std::vector<std::string>{"desktop", "modes", "set 640x480", "modes",
                                                       "set 1920x1080"}));
  EXPECT_EQ(display.current(), (Size{1920, 1080}));
}

}  // namespace
}  // namespace dv
