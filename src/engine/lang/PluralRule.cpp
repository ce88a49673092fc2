/*
 * Reads a gettext plural rule and works out which plural form a number takes. ParseHeader splits
 * the field into the form count and the expression, and ParseExpression has Parser turn the
 * expression into a flat list of nodes that name their operands by index. FormFor then walks that
 * list from the root with Evaluate. Operands are added before the node that uses them, so the
 * indices point backwards and the walk ends.
 */
#include "engine/lang/PluralRule.h"

#include <cctype>

namespace engine {

// A recursive descent over C's precedence, lowest first: ?:, ||, &&, == !=, < > <= >=,
// + -, * / %, !. Every node and every level of nesting is counted against the limits.
class PluralRule::Parser {
 public:
  // The nodes go straight into the caller's vector, which must be empty at the start and outlive
  // the parser.
  Parser(std::string_view text, std::vector<Node>& nodes) : m_Text(text), m_Nodes(nodes) {}

  int Parse(std::string& error) {
    const int root = Conditional(0);
    SkipSpace();
    // Text left over after a whole expression is an error: "n != 1 x" fails with unexpected "x" at
    // character 8.
    if (m_Error.empty() && m_At < m_Text.size()) Fail("unexpected \"" + std::string(1, m_Text[m_At]) + "\"");
    if (!m_Error.empty()) {
      error = m_Error + " at character " + std::to_string(m_ErrorAt + 1);
      return -1;
    }
    return root;
  }

 private:
  // Both branches are full conditionals, so a chain groups to the right: in "n==1 ? 0 : n==2 ? 1 :
  // 2" the second test belongs to the first one's else. Each link of such a chain costs one level
  // of depth.
  int Conditional(int depth) {
    if (!Enter(depth)) return -1;
    const int test = Binary(0, depth);
    if (!Take("?")) return test;
    const int yes = Conditional(depth + 1);
    if (!m_Error.empty()) return -1;
    if (!Take(":")) return Fail("\":\" expected");
    const int no = Conditional(depth + 1);
    return Add({Op::Choose, 0, test, yes, no});
  }

  // The binary operators by level, lowest first; each level is left-associative.
  int Binary(int level, int depth) {
    struct Level {
      std::string_view tokens[4];
      Op ops[4];
    };
    // Within a level the longer tokens come first: were "<" tried before "<=", "n<=1" would leave
    // "=1" behind. An empty token ends a level's list.
    static constexpr Level kLevels[] = {
        {{"||"}, {Op::Or}},
        {{"&&"}, {Op::And}},
        {{"==", "!="}, {Op::Equal, Op::NotEqual}},
        {{"<=", ">=", "<", ">"}, {Op::LessEq, Op::GreaterEq, Op::Less, Op::Greater}},
        {{"+", "-"}, {Op::Add, Op::Sub}},
        {{"*", "/", "%"}, {Op::Mul, Op::Div, Op::Mod}},
    };
    constexpr int kLevelCount = static_cast<int>(std::size(kLevels));
    if (level == kLevelCount) return Unary(depth);
    // The operand comes from the next tighter level, and the loop folds each result into left. So
    // "n-1-1" is (n-1)-1, which is 3 for n = 5, where grouping to the right would give 5.
    int left = Binary(level + 1, depth);
    for (;;) {
      if (!m_Error.empty()) return -1;
      const Level& here = kLevels[level];
      int found = -1;
      for (int i = 0; i < 4 && !here.tokens[i].empty(); ++i) {
        if (Peek(here.tokens[i])) {
          found = i;
          break;
        }
      }
      if (found < 0) return left;
      m_At += here.tokens[found].size();
      const int right = Binary(level + 1, depth);
      left = Add({here.ops[found], 0, left, right});
    }
  }

  int Unary(int depth) {
    if (!Enter(depth)) return -1;
    if (Peek("!") && !Peek("!=")) {
      ++m_At;
      // The operand counts as one level deeper, so a long run of "!" meets the depth limit instead
      // of exhausting the stack.
      return Add({Op::Not, 0, Unary(depth + 1)});
    }
    return Primary(depth);
  }

  int Primary(int depth) {
    SkipSpace();
    if (m_At >= m_Text.size()) return Fail("the expression ends too soon");
    const char c = m_Text[m_At];
    if (c == '(') {
      ++m_At;
      const int inner = Conditional(depth + 1);
      if (!m_Error.empty()) return -1;
      if (!Take(")")) return Fail("\")\" expected");
      // Parentheses add no node; they only decide which node becomes the operand.
      return inner;
    }
    if (c == 'n') {
      ++m_At;
      // Rejects longer names such as "n1" or "nn" instead of reading their first letter as n.
      if (m_At < m_Text.size() && (std::isalnum(static_cast<unsigned char>(m_Text[m_At])) || m_Text[m_At] == '_'))
        return Fail("only n may be named");
      return Add({Op::N});
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      std::uint64_t value = 0;
      while (m_At < m_Text.size() && std::isdigit(static_cast<unsigned char>(m_Text[m_At]))) {
        // Tested before the next digit is added, so the largest number accepted is 1000000009, far
        // from overflowing 64 bits.
        if (value > 100000000u) return Fail("the number is too large");
        value = value * 10 + static_cast<std::uint64_t>(m_Text[m_At] - '0');
        ++m_At;
      }
      return Add({Op::Number, value});
    }
    return Fail("unexpected \"" + std::string(1, c) + "\"");
  }

  bool Enter(int depth) {
    if (!m_Error.empty()) return false;
    if (depth > kMaxDepth) {
      Fail("the expression is nested too deeply");
      return false;
    }
    return true;
  }

  // Adds nothing once an error is set. A failed operand is -1 and comes with an error, so no
  // stored node refers to -1.
  int Add(const Node& node) {
    if (!m_Error.empty()) return -1;
    if (m_Nodes.size() >= kMaxNodes) return Fail("the expression is too long");
    m_Nodes.push_back(node);
    return static_cast<int>(m_Nodes.size()) - 1;
  }

  void SkipSpace() {
    while (m_At < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_At]))) ++m_At;
  }

  // Skips white space even when the token does not match, so m_At then stands at the next token.
  bool Peek(std::string_view token) {
    SkipSpace();
    return m_Text.substr(m_At, token.size()) == token;
  }

  bool Take(std::string_view token) {
    if (!m_Error.empty() || !Peek(token)) return false;
    m_At += token.size();
    return true;
  }

  // Keeps the first error and its place, since later ones would only follow from it. Returns -1
  // for callers to pass on as their node index.
  int Fail(const std::string& why) {
    if (m_Error.empty()) {
      m_Error = why;
      m_ErrorAt = m_At;
    }
    return -1;
  }

  std::string_view m_Text;
  std::vector<Node>& m_Nodes;
  std::size_t m_At = 0;
  std::string m_Error;
  std::size_t m_ErrorAt = 0;
};

PluralRule::PluralRule() {
  // The tree for n != 1: node 2 compares node 0 with node 1, giving 0 for one and 1 for other
  // numbers.
  m_Nodes = {{Op::N}, {Op::Number, 1}, {Op::NotEqual, 0, 0, 1}};
  m_Root = 2;
}

std::optional<PluralRule> PluralRule::ParseExpression(std::string_view expression, int forms, std::string& error) {
  if (forms < 1 || forms > 16) {
    error = "nplurals must be between 1 and 16";
    return std::nullopt;
  }
  PluralRule rule;
  // The constructor has filled in the default rule; its nodes must go before the parser adds its
  // own.
  rule.m_Nodes.clear();
  rule.m_Forms = forms;
  rule.m_Root = Parser(expression, rule.m_Nodes).Parse(error);
  if (rule.m_Root < 0) return std::nullopt;
  return rule;
}

std::optional<PluralRule> PluralRule::ParseHeader(std::string_view pluralForms, std::string& error) {
  const std::size_t formsAt = pluralForms.find("nplurals");
  // The search starts behind "nplurals", which itself contains "plural".
  const std::size_t pluralAt = pluralForms.find("plural", formsAt == std::string_view::npos ? 0 : formsAt + 8);
  if (formsAt == std::string_view::npos || pluralAt == std::string_view::npos) {
    error = "nplurals and plural expected";
    return std::nullopt;
  }
  std::size_t at = formsAt + 8;
  while (at < pluralForms.size() && pluralForms[at] == ' ') ++at;
  if (at >= pluralForms.size() || pluralForms[at] != '=') {
    error = "\"=\" expected after nplurals";
    return std::nullopt;
  }
  ++at;
  while (at < pluralForms.size() && pluralForms[at] == ' ') ++at;
  int forms = 0;
  bool digits = false;
  // Stopping once the value reaches 100 keeps it from overflowing; it is at most 999 here, and
  // ParseExpression turns down what is over 16.
  while (at < pluralForms.size() && std::isdigit(static_cast<unsigned char>(pluralForms[at])) && forms < 100) {
    forms = forms * 10 + (pluralForms[at++] - '0');
    digits = true;
  }
  if (!digits) {
    error = "nplurals is not a number";
    return std::nullopt;
  }
  std::string_view expression = pluralForms.substr(pluralAt + 6);
  const std::size_t equals = expression.find_first_not_of(' ');
  if (equals == std::string_view::npos || expression[equals] != '=') {
    error = "\"=\" expected after plural";
    return std::nullopt;
  }
  expression.remove_prefix(equals + 1);
  // The semicolon ends the field's expression and is no part of the grammar, so the parser would
  // reject it.
  if (const std::size_t end = expression.find(';'); end != std::string_view::npos)
    expression = expression.substr(0, end);
  return ParseExpression(expression, forms, error);
}

int PluralRule::FormFor(std::uint64_t n) const {
  const std::optional<std::uint64_t> form = Evaluate(m_Root, n);
  // Form 0 stands in when the rule divides by zero or names a form beyond the count, such as 2
  // with two forms.
  if (!form || *form >= static_cast<std::uint64_t>(m_Forms)) return 0;
  return static_cast<int>(*form);
}

// Nothing means a division or remainder by zero was reached. Arithmetic is unsigned 64-bit and
// wraps, and comparisons give 0 or 1, as in C.
std::optional<std::uint64_t> PluralRule::Evaluate(int index, std::uint64_t n) const {
  const Node& node = m_Nodes[static_cast<std::size_t>(index)];
  switch (node.op) {
    case Op::Number:
      return node.value;
    case Op::N:
      return n;
    case Op::Not: {
      const auto a = Evaluate(node.a, n);
      return a ? std::optional<std::uint64_t>(*a == 0) : std::nullopt;
    }
    case Op::And: {
      const auto a = Evaluate(node.a, n);
      // The right side is left alone when the left decides, as in C: "n != 0 && 10 % n == 0" is 0
      // for n = 0, with no division by zero.
      if (!a || *a == 0) return a ? std::optional<std::uint64_t>(0) : std::nullopt;
      const auto b = Evaluate(node.b, n);
      return b ? std::optional<std::uint64_t>(*b != 0) : std::nullopt;
    }
    case Op::Or: {
      const auto a = Evaluate(node.a, n);
      if (!a || *a != 0) return a ? std::optional<std::uint64_t>(1) : std::nullopt;
      const auto b = Evaluate(node.b, n);
      return b ? std::optional<std::uint64_t>(*b != 0) : std::nullopt;
    }
    case Op::Choose: {
      const auto test = Evaluate(node.a, n);
      if (!test) return std::nullopt;
      // Only the chosen branch is evaluated, so a division by zero in the other does no harm.
      return Evaluate(*test != 0 ? node.b : node.c, n);
    }
    default:
      break;
  }
  // The operators left all take two operands and need both values; a failure in either fails the
  // whole.
  const auto a = Evaluate(node.a, n);
  const auto b = Evaluate(node.b, n);
  if (!a || !b) return std::nullopt;
  switch (node.op) {
    case Op::Mul:
      return *a * *b;
    case Op::Div:
      return *b == 0 ? std::nullopt : std::optional<std::uint64_t>(*a / *b);
    case Op::Mod:
      return *b == 0 ? std::nullopt : std::optional<std::uint64_t>(*a % *b);
    case Op::Add:
      return *a + *b;
    case Op::Sub:
      return *a - *b;
    case Op::Less:
      return *a < *b;
    case Op::Greater:
      return *a > *b;
    case Op::LessEq:
      return *a <= *b;
    case Op::GreaterEq:
      return *a >= *b;
    case Op::Equal:
      return *a == *b;
    case Op::NotEqual:
      return *a != *b;
    default:
      return std::nullopt;
  }
}

}  // namespace engine
