#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A language's rule for choosing among the plural forms of a message, as a catalogue's
// header gives it: "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);". The rule is
// a C expression over n; it is parsed once into a small tree and evaluated per lookup.
// A catalogue is data from outside the program, so the parser refuses anything but the
// expression language gettext uses (n, whole numbers, ! * / % + - < > <= >= == != && ||
// ?: and parentheses), a deep or long expression, and a division by zero evaluates to the
// first form instead of trapping.
class PluralRule {
 public:
  // Far more than any language's rule needs (Arabic's, the longest, has about 40 parts).
  static constexpr std::size_t kMaxNodes = 512;
  static constexpr int kMaxDepth = 64;

  // English's rule: two forms, the first for n == 1.
  PluralRule();

  // The rule in a Plural-Forms header, or nothing with error set to what is wrong.
  static std::optional<PluralRule> ParseHeader(std::string_view pluralForms, std::string& error);
  // The expression alone (what follows "plural="), with the number of forms it chooses from.
  static std::optional<PluralRule> ParseExpression(std::string_view expression, int forms, std::string& error);

  int forms() const { return m_Forms; }
  // The index of the form for n, always below forms().
  int FormFor(std::uint64_t n) const;

 private:
  enum class Op : std::uint8_t {
    Number,
    N,
    Not,
    Mul,
    Div,
    Mod,
    Add,
    Sub,
    Less,
    Greater,
    LessEq,
    GreaterEq,
    Equal,
    NotEqual,
    And,
    Or,
    Choose
  };
  struct Node {
    Op op = Op::Number;
    std::uint64_t value = 0;
    int a = -1, b = -1, c = -1;
  };
  class Parser;

  // Nothing where the expression divides by zero.
  std::optional<std::uint64_t> Evaluate(int node, std::uint64_t n) const;

  std::vector<Node> m_Nodes;
  int m_Root = -1;
  int m_Forms = 2;
};

}  // namespace engine
