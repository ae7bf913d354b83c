#pragma once
// The intro's and the menu's way onward, for benchmarks that only draw: goes nowhere.

#include <string>

#include "view/hand_over.hpp"

namespace dv::bench {

struct NoHandOver : HandOver {
  void showMenu(bool) override {}
  void setGameLvl(const std::string&) override {}
  void openGame() override {}
  void ProgramExit() override {}
};

}  // namespace dv::bench
