/*
 * Builds the Game over its folder and host, and guards access to the object grid.
 */
#include "play/game.hpp"

#include <string>

#include "lang/text.hpp"
#include "play/game_error.hpp"

namespace dv {

Game::Game(const Folder& folder, GameHost& host) : folder_(folder), host_(host) {}

int16_t& Game::objectAt(int column, int row) {
  // Unlike terrainAt, which reads stone outside the grid, an object cell outside the grid fails
  // with error 9.
  if (column < 0 || column >= kGridSide || row < 0 || row >= kGridSide) {
    throw GameError(kErrSubscript, trf("Клетка (%1, %2) лежит вне поля 16×16",
                                       {std::to_string(column), std::to_string(row)}));
  }
  return lvl_obj[row][column];
}

}  // namespace dv
