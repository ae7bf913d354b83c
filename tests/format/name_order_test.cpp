// The order of track names shared by the game and the editor.
#include "format/name_order.hpp"

#include <gtest/gtest.h>

#include <cstddef>

#include "support/name_order_cases.hpp"

namespace dv::test {
namespace {

TEST(NameOrder, TableIsAStrictOrder) {
  const auto& names = namesInOrder();
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = 0; j < names.size(); ++j) {
      EXPECT_EQ(naturalLess(names[i], names[j]), i < j)
          << "\"" << names[i] << "\" / \"" << names[j] << "\"";
    }
  }
}

TEST(NameOrder, UsableAtCompileTime) {
  static_assert(naturalLess("level2", "level10"));
  static_assert(!naturalLess("level10", "level2"));
  static_assert(naturalLess("A1", "a01"));
}

}  // namespace
}  // namespace dv::test
