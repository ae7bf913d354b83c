// Counted texts: a catalogue's Plural-Forms rule read as gettext reads it, the catalogue's form
// for a count, and Russian's three forms for the texts as written.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lang/catalogue.hpp"
#include "lang/plural_rule.hpp"
#include "lang/text.hpp"

namespace {

using namespace std::string_literals;

constexpr const char* kRussian =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
    "n%100>=20) ? 1 : 2);";

TEST(PluralRule, ChoosesTheFormAsGettextDoes) {
  struct Case {
    const char* forms;
    std::vector<std::pair<unsigned long, unsigned long>> counts;  // n, form
  };
  const Case cases[] = {
      {kRussian,
       {{0, 2},
        {1, 0},
        {2, 1},
        {4, 1},
        {5, 2},
        {11, 2},
        {12, 2},
        {21, 0},
        {22, 1},
        {111, 2},
        {104, 1}}},
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
      {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
      {" nplurals = 3 ; plural = n==1 ? 0 : !(n>=2 && n<=4) ? 2 : 1 ;", {{1, 0}, {3, 1}, {5, 2}}},
      // A form beyond nplurals is taken as the first.
      {"nplurals=2; plural=n;", {{0, 0}, {1, 1}, {5, 0}}},
      // Arithmetic, and division by zero gives 0 rather than a crash.
      {"nplurals=4; plural=(n*2+1-1)/2%4 + n/0;", {{1, 1}, {3, 3}, {6, 2}}},
  };
  for (const Case& c : cases) {
    dv::PluralRule rule;
    std::string error;
    ASSERT_TRUE(rule.read(c.forms, error)) << c.forms << ": " << error;
    for (const auto& [n, form] : c.counts) EXPECT_EQ(rule.form(n), form) << c.forms << " n=" << n;
  }
}

TEST(PluralRule, RefusesWhatIsNoRuleAndKeepsTheOneItHad) {
  const std::string deep =
      "nplurals=2; plural=" + std::string(500, '(') + "n" + std::string(500, ')') + ";";
  for (const std::string& bad :
       {""s, "nplurals=2;"s, "plural=n;"s, "nplurals=x; plural=n;"s, "nplurals=0; plural=0;"s,
        "nplurals=2; plural=n ? 1;"s, "nplurals=2; plural=(n;"s, "nplurals=2; plural=n $ 1;"s,
        "nplurals=2; plural=n 1;"s, "nplurals=2; plural=;"s, deep}) {
    dv::PluralRule rule;
    std::string error;
    EXPECT_FALSE(rule.read(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_EQ(rule.count(), 2u) << bad;
    EXPECT_EQ(rule.form(1), 0u) << bad;
    EXPECT_EQ(rule.form(3), 1u) << bad;
  }
}

// Rules far deeper or longer than any language's: refused at once with a reason, never
// recursed into; a deep but reasonable rule is still read and evaluated.
TEST(PluralRule, DeepOrLongRulesAreRefusedWithoutDeepRecursion) {
  std::string plus_chain = "n";
  for (int i = 1; i < 1000000; ++i) plus_chain += "+n";
  std::string nested_nots;  // "!(" … ")" in turns: brackets and "!" both nest
  for (int i = 0; i < 40; ++i) nested_nots += "!(";
  nested_nots += "n" + std::string(40, ')');
  const std::string hostile[] = {
      "nplurals=2; plural=" + std::string(50000, '!') + "n;",
      "nplurals=2; plural=" + plus_chain + ";",
      "nplurals=2; plural=" + nested_nots + ";",
  };
  for (const std::string& forms : hostile) {
    dv::PluralRule rule;
    std::string error;
    EXPECT_FALSE(rule.read(forms, error)) << forms.substr(0, 40);
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
    EXPECT_EQ(rule.form(1), 0u);
    EXPECT_EQ(rule.form(3), 1u);
  }
  // 30 levels of ?: after 30 "!": deeper than any real rule, well within the bounds.
  std::string chain;
  for (int i = 0; i < 30; ++i)
    chain += "n==" + std::to_string(i) + " ? " + std::to_string(i % 3) + " : ";
  chain += std::string(30, '!') + "n";
  dv::PluralRule rule;
  std::string error;
  ASSERT_TRUE(rule.read("nplurals=3; plural=" + chain + ";", error)) << error;
  EXPECT_EQ(rule.form(4), 1u);
  EXPECT_EQ(rule.form(29), 2u);
  EXPECT_EQ(rule.form(31), 1u);  // 30 "!" before 31: true
}

void put(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = char(v >> (8 * i));
}

// The bytes of a little-endian .mo file holding `pairs` (original, translation).
std::string moBytes(const std::vector<std::pair<std::string, std::string>>& pairs) {
  const std::size_t n = pairs.size();
  std::string out(28 + 16 * n, '\0');
  put(out, 0, 0x950412de);
  put(out, 8, std::uint32_t(n));
  put(out, 12, 28);
  put(out, 16, std::uint32_t(28 + 8 * n));
  for (std::size_t i = 0; i < n; ++i)
    for (int side = 0; side < 2; ++side) {
      const std::string& s = side ? pairs[i].second : pairs[i].first;
      const std::size_t entry = (side ? 28 + 8 * n : 28) + 8 * i;
      put(out, entry, std::uint32_t(s.size()));
      put(out, entry + 4, std::uint32_t(out.size()));
      out += s;
      out += '\0';
    }
  return out;
}

class CountedTexts : public ::testing::Test {
 protected:
  void TearDown() override { dv::useLanguage("", dv::Catalogue()); }
};

TEST_F(CountedTexts, TheCataloguesFormsByItsOwnRuleElseRussiansThreeAsWritten) {
  // As written: Russian's one, few and many.
  const std::pair<unsigned long, const char*> russian[] = {
      {0, "шагов"}, {1, "шаг"},    {3, "шага"},   {11, "шагов"},
      {21, "шаг"},  {104, "шага"}, {112, "шагов"}};
  for (const auto& [n, word] : russian) EXPECT_STREQ(dv::trn("шаг", "шага", "шагов", n), word) << n;

  // A Polish-like catalogue: three forms of its own, its own rule.
  dv::Catalogue c;
  std::string error;
  ASSERT_TRUE(c.read(moBytes({{"",
                               "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: "
                               "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && "
                               "(n%100<10 || n%100>=20) ? 1 : 2);\n"},
                              {"шаг\0шага"s, "krok\0kroki\0kroków"s},
                              {"ящик\0ящика"s, "skrzynia\0\0skrzyń"s},
                              {"Выход", "Wyjście"}}),
                     error))
      << error;
  EXPECT_EQ(c.find("шаг"), nullptr) << "a counted text is not a plain one";
  ASSERT_NE(c.find("Выход"), nullptr);
  dv::useLanguage("pl", std::move(c));
  const std::pair<unsigned long, const char*> polish[] = {
      {1, "krok"}, {2, "kroki"}, {5, "kroków"}, {12, "kroków"}, {22, "kroki"}, {21, "kroków"}};
  for (const auto& [n, word] : polish) EXPECT_STREQ(dv::trn("шаг", "шага", "шагов", n), word) << n;
  // An empty form, and a text the catalogue does not count, stay as written.
  EXPECT_STREQ(dv::trn("ящик", "ящика", "ящиков", 3), "ящика");
  EXPECT_STREQ(dv::trn("ящик", "ящика", "ящиков", 1), "skrzynia");
  EXPECT_STREQ(dv::trn("уровень", "уровня", "уровней", 5), "уровней");
}

TEST(Catalogue, AHeaderWhosePluralFormsAreNoRuleIsRefused) {
  dv::Catalogue c;
  std::string error;
  EXPECT_FALSE(
      c.read(moBytes({{"", "Plural-Forms: nplurals=2; plural=n +;\n"}, {"Выход", "Quit"}}), error));
  EXPECT_NE(error.find("Plural-Forms"), std::string::npos) << error;
  EXPECT_TRUE(c.empty());
  // A catalogue cut short after a counted text keeps none of it.
  std::string cut = moBytes({{"шаг\0шага"s, "step\0steps"s}, {"Выход", "Quit"}});
  cut.resize(cut.size() - 2);
  EXPECT_FALSE(c.read(cut, error));
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(c.findPlural("шаг", 2), nullptr);
  // A header without Plural-Forms counts as gettext does by default: one, then other.
  ASSERT_TRUE(c.read(
      moBytes({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"шаг\0шага"s, "step\0steps"s}}),
      error))
      << error;
  ASSERT_NE(c.findPlural("шаг", 1), nullptr);
  EXPECT_EQ(*c.findPlural("шаг", 1), "step");
  EXPECT_EQ(*c.findPlural("шаг", 21), "steps");
}

}  // namespace
