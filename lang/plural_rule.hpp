#pragma once
// A catalogue's rule for choosing the form of a counted text: the C expression over n of its
// "Plural-Forms: nplurals=…; plural=…;" header, as gettext reads it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

class PluralRule {
 public:
  // n != 1 with two forms: gettext's rule for a catalogue that names none.
  PluralRule();

  // Reads a Plural-Forms value ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : …);").
  // Returns false and says why in `error` (the rule is then unchanged) when it is not one, or
  // when it nests deeper or holds more terms than any language's rule needs.
  bool read(std::string_view forms, std::string& error);

  // The number of forms.
  unsigned long count() const { return count_; }
  // The form for n: 0 … count() − 1 (0 when the expression gives a form beyond them).
  unsigned long form(unsigned long n) const;

 private:
  // The expression as nodes; node 0 is the whole expression.
  struct Node {
    char op;  // 'n', '#' (a number), '!', '?', or a binary operator ('&' for &&, '|' for ||,
              // '=' for ==, '~' for !=, 'l' for <=, 'g' for >=, '<', '>', '+', '-', '*', '/', '%')
    unsigned long value = 0;
    int a = -1, b = -1, c = -1;
  };
  // Recurses as deep as the tree is high, which read() keeps to a few hundred.
  unsigned long eval(int node, unsigned long n) const;

  unsigned long count_ = 2;
  std::vector<Node> nodes_;
  friend class PluralParser;
};

}  // namespace dv
