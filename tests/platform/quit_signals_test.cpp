// Termination signals become SDL quit requests; a signal the starter ignored stays ignored,
// and the default actions come back when the session ends.

#include "platform/quit_signals.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

namespace dv {
namespace {

class QuitSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps SDL from installing its own signal handlers, so any handler found later is either
    // QuitSignals' or the prior disposition.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Drops events left from earlier tests, so the first event read comes from the signal.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_Quit(); }
};

// A null new action only reads the signal's current handler, changing nothing.
void (*handlerOf(int sig))(int) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

TEST_F(QuitSignalsTest, EachTerminationSignalBecomesOneQuitRequest) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    {
      QuitSignals signals;
      ASSERT_EQ(raise(sig), 0);
      SDL_Event e{};
      ASSERT_EQ(SDL_WaitEventTimeout(&e, 5000), 1) << "no event 5 s after the signal";
      EXPECT_EQ(e.type, SDL_QUIT);
      // A second event within 100 ms would mean one signal gave two quit requests.
      EXPECT_EQ(SDL_WaitEventTimeout(&e, 100), 0) << "one signal, one request";
    }
    // Checked after the inner scope has destroyed QuitSignals.
    EXPECT_EQ(handlerOf(sig), SIG_DFL) << "the default action is back";
  }
}

TEST_F(QuitSignalsTest, ASignalTheStarterIgnoredStaysIgnored) {
  // Set before QuitSignals is built, so it finds SIGHUP already ignored.
  signal(SIGHUP, SIG_IGN);  // as nohup leaves it
  {
    QuitSignals signals;
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    ASSERT_EQ(raise(SIGHUP), 0);
    SDL_Event e{};
    EXPECT_EQ(SDL_WaitEventTimeout(&e, 200), 0);
    EXPECT_NE(handlerOf(SIGTERM), SIG_DFL) << "the others are still taken";
  }
  EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
  // Back to the default so later tests start from it.
  signal(SIGHUP, SIG_DFL);
}

TEST_F(QuitSignalsTest, ManySignalsAtOnceNeitherBlockNorLoseTheRequest) {
  QuitSignals signals;
  // Every raise must return; afterwards only that a quit request arrived is checked, not how many.
  for (int i = 0; i < 100000; ++i) ASSERT_EQ(raise(SIGTERM), 0);
  SDL_Event e{};
  ASSERT_EQ(SDL_WaitEventTimeout(&e, 5000), 1);
  EXPECT_EQ(e.type, SDL_QUIT);
}

}  // namespace
}  // namespace dv
