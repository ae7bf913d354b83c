/*
 * Turns the plural expression of a Plural-Forms header into a flat vector of nodes and evaluates
 * it for a count. read() pulls the nplurals and plural fields out with field(), checks the count,
 * then runs PluralParser, which appends each node to the vector and links children by index. The
 * parsed root is copied into the placeholder slot 0, so eval() always starts there, and form()
 * maps an out-of-range result to form 0.
 */
#include "plural_rule.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace dv {

// Recursive descent over gettext's grammar of plural expressions, lowest precedence first:
// ?:, ||, &&, == !=, < > <= >=, + -, * / %, unary !, then n, numbers and brackets.
//
// Both the parser's recursion and the finished tree's height are bounded, so reading and
// evaluating a rule never goes deeper than a few hundred calls, whatever the text: brackets,
// "?:" and "!" each count one level of nesting (at most kMaxNesting), and every node made
// records its height (at most kMaxHeight), so a long chain such as n+n+…+n is refused too.
class PluralParser {
 public:
  static constexpr int kMaxNesting = 64;
  static constexpr int kMaxHeight = 200;
  static constexpr std::size_t kMaxNodes = 4096;

  PluralParser(std::string_view text, std::vector<PluralRule::Node>& nodes)
      : text_(text), nodes_(nodes) {}

  // Both branches recurse here, so "a ? b : c ? d : e" reads as a ? b : (c ? d : e); without a '?'
  // the condition's own node is returned.
  int expression() {
    enter();
    const int condition = binary(0);
    int out = condition;
    if (take("?")) {
      const int yes = expression();
      if (!take(":")) throw std::runtime_error("a ':' is missing");
      const int no = expression();
      out = add({'?', 0, condition, yes, no});
    }
    --depth_;
    return out;
  }

  // The height of the tree below `node` (1 for a leaf).
  int height(int node) const { return node < 0 ? 0 : heights_[static_cast<std::size_t>(node)]; }

  bool atEnd() {
    skipSpaces();
    return at_ == text_.size();
  }

 private:
  // The binary operators by level, each with its node's op.
  struct Operator {
    const char* text;
    char op;
  };
  // Row i serves binary(i); a null text ends a row.
  static constexpr Operator kLevels[5][3] = {
      {{"||", '|'}, {nullptr, 0}, {nullptr, 0}},
      {{"&&", '&'}, {nullptr, 0}, {nullptr, 0}},
      {{"==", '='}, {"!=", '~'}, {nullptr, 0}},
      {{"<=", 'l'}, {">=", 'g'}, {nullptr, 0}},  // '<' and '>' below
      {{"+", '+'}, {"-", '-'}, {nullptr, 0}},
  };

  // Builds a left-associative chain from operands of the level below; level 5 hands over to
  // product(). At level 4, "n-1-1" becomes ((n-1)-1).
  int binary(int level) {
    if (level == 5) return product();
    int left = binary(level + 1);
    for (;;) {
      char op = 0;
      for (const Operator& o : kLevels[level])
        if (o.text && take(o.text)) {
          op = o.op;
          break;
        }
      // '<' and '>' are tried only after "<=" and ">=" failed, so "n<=1" is never read as '<' and
      // a stray '='.
      if (!op && level == 3) {
        if (take("<"))
          op = '<';
        else if (take(">"))
          op = '>';
      }
      if (!op) return left;
      const int right = binary(level + 1);
      left = add({op, 0, left, right, -1});
    }
  }

  int product() {
    int left = unary();
    for (;;) {
      char op = 0;
      for (const char* o : {"*", "/", "%"})
        if (take(o)) op = *o;
      if (!op) return left;
      const int right = unary();
      left = add({op, 0, left, right, -1});
    }
  }

  int unary() {
    skipSpaces();
    // A '!' followed by '=' is the != operator, left for binary() to take.
    if (at_ < text_.size() && text_[at_] == '!' &&
        (at_ + 1 >= text_.size() || text_[at_ + 1] != '=')) {
      ++at_;
      enter();
      const int operand = unary();
      --depth_;
      return add({'!', 0, operand, -1, -1});
    }
    // Brackets make no node of their own; the inner expression's node is returned.
    if (take("(")) {
      const int inside = expression();
      if (!take(")")) throw std::runtime_error("a ')' is missing");
      return inside;
    }
    if (take("n")) return add({'n', 0, -1, -1, -1});
    skipSpaces();
    if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      unsigned long value = 0;
      for (; at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])); ++at_) {
        // Checked before each digit, so value never passes 1000000009 and cannot overflow: ten
        // digits may fit, an eleventh always throws.
        if (value > 100000000) throw std::runtime_error("a number is too large");
        value = value * 10 + static_cast<unsigned long>(text_[at_] - '0');
      }
      return add({'#', value, -1, -1, -1});
    }
    throw std::runtime_error("unexpected text at " + std::to_string(at_));
  }

  void skipSpaces() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool take(std::string_view token) {
    skipSpaces();
    if (text_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }
  void enter() {
    if (++depth_ > kMaxNesting) throw std::runtime_error("the expression nests too deeply");
  }
  int add(PluralRule::Node node) {
    // One more than the tallest child, missing children counting 0: a leaf is 1, n+1 is 2.
    const int h = 1 + std::max({height(node.a), height(node.b), height(node.c)});
    if (h > kMaxHeight) throw std::runtime_error("the expression is too deep to evaluate");
    if (nodes_.size() >= kMaxNodes) throw std::runtime_error("the expression is too long");
    // heights_ starts empty while nodes_ already holds read()'s placeholder; growing it to
    // nodes_.size() first keeps heights_[i] the height of nodes_[i].
    heights_.resize(nodes_.size(), 0);
    heights_.push_back(h);
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size()) - 1;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
  std::vector<PluralRule::Node>& nodes_;
  std::vector<int> heights_;  // of each node, by index
};

// The fixed text parses, so the error text is not looked at; reading it fills nodes_ for form().
PluralRule::PluralRule() {
  std::string error;
  read("nplurals=2; plural=n != 1;", error);
}

namespace {

// The value of `key=` up to its ';' (or the end) in a Plural-Forms value; false when absent.
bool field(std::string_view forms, std::string_view key, std::string_view& value) {
  for (std::size_t at = forms.find(key); at != std::string_view::npos;
       at = forms.find(key, at + 1)) {
    // In "nplurals=2; plural=n!=1;" the search for "plural" first hits inside "nplurals", where
    // 'n' precedes it, and goes on; a match also needs '=' after optional spaces.
    if (at > 0 && std::isalpha(static_cast<unsigned char>(forms[at - 1]))) continue;
    std::size_t eq = at + key.size();
    while (eq < forms.size() && forms[eq] == ' ') ++eq;
    if (eq >= forms.size() || forms[eq] != '=') continue;
    const std::size_t end = forms.find(';', eq);
    // Without a ';' the value runs to the end.
    value = forms.substr(eq + 1, end == std::string_view::npos ? end : end - eq - 1);
    return true;
  }
  return false;
}

}  // namespace

bool PluralRule::read(std::string_view forms, std::string& error) {
  std::string_view count_text, expression;
  if (!field(forms, "nplurals", count_text) || !field(forms, "plural", expression)) {
    error = "no nplurals or no plural";
    return false;
  }
  unsigned long count = 0;
  bool digits = false;
  for (char ch : count_text) {
    if (ch == ' ') continue;
    // Checked before each digit, which keeps count from overflowing; spaces anywhere are skipped.
    if (!std::isdigit(static_cast<unsigned char>(ch)) || count > 100) {
      error = "nplurals is not a number";
      return false;
    }
    count = count * 10 + static_cast<unsigned long>(ch - '0');
    digits = true;
  }
  if (!digits || count == 0 || count > 100) {
    error = "nplurals is not a count of forms";
    return false;
  }
  std::vector<Node> nodes;
  // The parser appends after this slot, so the root can be copied here once known and eval(0, …)
  // needs no stored root index.
  nodes.push_back({'#', 0});  // node 0: the root, filled below
  try {
    PluralParser parser(expression, nodes);
    const int root = parser.expression();
    if (!parser.atEnd()) throw std::runtime_error("text after the expression");
    // A copy: its children's indices still name the other nodes.
    nodes[0] = nodes[static_cast<std::size_t>(root)];
  } catch (const std::exception& e) {
    error = std::string("plural: ") + e.what();
    return false;
  }
  count_ = count;
  nodes_ = std::move(nodes);
  return true;
}

// With nplurals=2 and plural=n, form(5) evaluates to 5 and returns 0.
unsigned long PluralRule::form(unsigned long n) const {
  const unsigned long f = eval(0, n);
  return f < count_ ? f : 0;
}

// Computes in unsigned long, so '-' wraps below zero and any non-zero value is true. Only '?'
// evaluates a single branch; || and && evaluate both sides.
unsigned long PluralRule::eval(int node, unsigned long n) const {
  const Node& x = nodes_[static_cast<std::size_t>(node)];
  switch (x.op) {
    case 'n':
      return n;
    case '#':
      return x.value;
    case '!':
      return !eval(x.a, n);
    case '?':
      return eval(x.a, n) ? eval(x.b, n) : eval(x.c, n);
    default:
      break;
  }
  const unsigned long a = eval(x.a, n), b = eval(x.b, n);
  switch (x.op) {
    case '|':
      return a || b;
    case '&':
      return a && b;
    case '=':
      return a == b;
    case '~':
      return a != b;
    case '<':
      return a < b;
    case '>':
      return a > b;
    case 'l':
      return a <= b;
    case 'g':
      return a >= b;
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    case '/':
      // Division or remainder by zero gives 0, so every rule yields some value.
      return b ? a / b : 0;
    case '%':
      return b ? a % b : 0;
  }
  return 0;
}

}  // namespace dv
