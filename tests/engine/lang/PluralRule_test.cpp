/*
 * Feeds plural rules as text to the parser and checks which form each number gets. ParseHeader
 * reads a whole Plural-Forms value, ParseExpression just the formula with the number of forms
 * given beside it, and both return a rule or fill in an error. FormFor then evaluates the rule for
 * a number. Faults in the text are refused while parsing, whereas faults that depend on the number
 * show up in FormFor and give form 0.
 */
#include "engine/lang/PluralRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The n%100 tests take out the teens: 111 ends in 1 but n%100 is 11, and 112 ends in 2 but n%100
// is 12, so both fall through to form 2.
constexpr const char* kRussian =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
// Only 1 itself takes form 0 here, so 21 gives form 2 where the Russian rule gives 0.
constexpr const char* kPolish =
    "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
constexpr const char* kJapanese = "nplurals=1; plural=0;";
// Zero goes with the singular, unlike in English.
constexpr const char* kFrench = "nplurals=2; plural=(n > 1);";

// One header with pairs of a number and the form expected for it.
struct Forms {
  const char* header;
  std::vector<std::pair<std::uint64_t, int>> cases;
};

}  // namespace

TEST(PluralRule, EachLanguagePicksItsForm) {
  const std::vector<Forms> languages = {
      {kRussian,
       {{1, 0},
        {21, 0},
        {101, 0},
        {2, 1},
        {4, 1},
        {22, 1},
        {34, 1},
        {0, 2},
        {5, 2},
        {11, 2},
        {12, 2},
        {14, 2},
        {30, 2},
        {111, 2},
        {112, 2},
        {1000001, 0}}},
      {kPolish,
       {{1, 0}, {2, 1}, {4, 1}, {22, 1}, {32, 1}, {0, 2}, {5, 2}, {12, 2}, {13, 2}, {21, 2}, {30, 2}, {112, 2}}},
      {kJapanese, {{0, 0}, {1, 0}, {2, 0}, {30, 0}}},
      {kFrench, {{0, 0}, {1, 0}, {2, 1}, {30, 1}}},
  };
  for (const Forms& language : languages) {
    std::string error;
    const auto rule = engine::PluralRule::ParseHeader(language.header, error);
    // Stops the test on a failed parse, since the loop below dereferences the rule.
    ASSERT_TRUE(rule) << language.header << ": " << error;
    for (const auto& [n, form] : language.cases) EXPECT_EQ(rule->FormFor(n), form) << language.header << " n=" << n;
  }
}

TEST(PluralRule, EnglishIsTheRuleWithoutAHeader) {
  const engine::PluralRule english;
  EXPECT_EQ(english.forms(), 2);
  EXPECT_EQ(english.FormFor(1), 0);
  EXPECT_EQ(english.FormFor(0), 1);
  EXPECT_EQ(english.FormFor(30), 1);
}

TEST(PluralRule, OperatorsBindAsInC) {
  // The numbers are chosen so that a wrong grouping shows. For 1+n*2==5 with n=2 the right reading
  // is 5==5, while (1+n)*2 would be 6. For n==0 || n==1 && n==2 with n=0 the answer is 1, but 0 if
  // || bound first. For n/2%3 with n=7 it is 3%3=0, while n/(2%3) would be 3.
  const std::vector<std::pair<const char*, std::vector<std::pair<std::uint64_t, int>>>> expressions = {
      // ?: groups to the right; * before +; && before ||; ! binds tightest.
      {"n==1 ? 0 : n==2 ? 1 : 2", {{1, 0}, {2, 1}, {3, 2}}},
      {"1+n*2==5", {{2, 1}, {4, 0}}},
      {"n==0 || n==1 && n==2", {{0, 1}, {1, 0}}},
      {"!n", {{0, 1}, {3, 0}}},
      {"!(n!=1)", {{1, 1}, {2, 0}}},
      {"n-1>=n", {{0, 1}, {5, 0}}},  // unsigned, as gettext evaluates: 0-1 wraps
      {"n/2%3", {{7, 0}, {9, 1}}},
      {"n<=2 && n>0", {{0, 0}, {2, 1}, {3, 0}}},
      {"  ( n  > 1 )  ", {{1, 0}, {2, 1}}},
  };
  for (const auto& [expression, cases] : expressions) {
    std::string error;
    // Three forms are enough because the expected results reach at most 2; a larger result would
    // turn into form 0 and hide a mistake.
    const auto rule = engine::PluralRule::ParseExpression(expression, 3, error);
    ASSERT_TRUE(rule) << expression << ": " << error;
    for (const auto& [n, form] : cases) EXPECT_EQ(rule->FormFor(n), form) << expression << " n=" << n;
  }
}

TEST(PluralRule, ARuleThatFailsOnANumberGivesTheFirstForm) {
  std::string error;
  const auto byZero = engine::PluralRule::ParseHeader("nplurals=2; plural=n/(n-n);", error);
  ASSERT_TRUE(byZero) << error;
  EXPECT_EQ(byZero->FormFor(5), 0);
  // Both branches give 1, so a 0 can come only from the failed modulo and not from a normal
  // evaluation.
  const auto modZero = engine::PluralRule::ParseExpression("n%0 ? 1 : 1", 2, error);
  ASSERT_TRUE(modZero) << error;
  EXPECT_EQ(modZero->FormFor(5), 0);
  // Only the branch taken is evaluated, as in C: a division by zero not reached is no fault.
  const auto guarded = engine::PluralRule::ParseExpression("n==0 ? 0 : 10/n", 11, error);
  ASSERT_TRUE(guarded) << error;
  EXPECT_EQ(guarded->FormFor(0), 0);
  EXPECT_EQ(guarded->FormFor(2), 5);
  // A form past the last is the first.
  const auto past = engine::PluralRule::ParseHeader("nplurals=2; plural=n;", error);
  ASSERT_TRUE(past) << error;
  EXPECT_EQ(past->FormFor(1), 1);
  EXPECT_EQ(past->FormFor(7), 0);
}

TEST(PluralRule, ABrokenRuleIsRefusedWithTheReason) {
  // Two separate limits are probed: the brackets nest 200 deep, while the chain of 400 additions
  // has no brackets at all and must be refused for its length.
  const std::string deep = std::string(200, '(') + "n" + std::string(200, ')');
  std::string longChain = "n";
  for (int i = 0; i < 400; ++i) longChain += "+n";
  const std::vector<std::pair<std::string, std::string>> headers = {
      {"plural=n!=1;", "nplurals and plural expected"},
      {"nplurals=2;", "nplurals and plural expected"},
      {"nplurals=x; plural=n;", "nplurals is not a number"},
      {"nplurals=0; plural=0;", "nplurals must be between 1 and 16"},
      {"nplurals=99; plural=0;", "nplurals must be between 1 and 16"},
      {"nplurals=2; plural n;", "\"=\" expected after plural"},
      {"nplurals=2; plural=n+;", "the expression ends too soon"},
      {"nplurals=2; plural=(n>1;", "\")\" expected"},
      {"nplurals=2; plural=n?1;", "\":\" expected"},
      {"nplurals=2; plural=m>1;", "unexpected \"m\""},
      {"nplurals=2; plural=nn;", "only n may be named"},
      {"nplurals=2; plural=n=1;", "unexpected \"=\""},
      {"nplurals=2; plural=n & 1;", "unexpected \"&\""},
      {"nplurals=2; plural=n>1 2;", "unexpected \"2\""},
      {"nplurals=2; plural=99999999999999;", "the number is too large"},
      {"nplurals=2; plural=" + deep + ";", "nested too deeply"},
      {"nplurals=2; plural=" + std::string(100, '!') + "n;", "nested too deeply"},
      {"nplurals=2; plural=" + longChain + ";", "too long"},
  };
  for (const auto& [header, reason] : headers) {
    // Declared afresh for each header, so a reason left by the previous one cannot satisfy the
    // search below.
    std::string error;
    EXPECT_FALSE(engine::PluralRule::ParseHeader(header, error)) << header;
    EXPECT_NE(error.find(reason), std::string::npos) << header << ": " << error;
  }
}
