/*
 * Checks that a game record survives the trip to its compact text and back, and that damaged text
 * is refused with a reason. Records are built by hand, written with Text(), read with
 * GameRecord::Parse and compared whole; the parse result holds either a record or an error string.
 * The text has seven parts split by dots: rules version, seed or day, board size, stars, undo
 * depth, break price and the packed actions. Round trips run on sizes 1 to 16, while the refusal
 * table spoils a header part or an action digit at a time.
 */
#include "board/GameRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "board/DailyBoard.h"

namespace {

using board::GameRecord;
using board::RecordAction;

// Every action a board of this size can hold, each code once, in code order.
std::vector<RecordAction> EveryAction(std::int32_t size) {
  // The push order is the code order. On size n the taps take 0 to n*n-1, the breaks n*n to
  // 2*n*n-1, then come undo, take and turn down, so the list holds 2*n*n+3 actions: 5 on size 1,
  // 53 on size 5 and 515 on size 16.
  std::vector<RecordAction> actions;
  for (std::int32_t r = 0; r < size; ++r)
    for (std::int32_t c = 0; c < size; ++c) actions.push_back(RecordAction::Tap(r, c));
  for (std::int32_t r = 0; r < size; ++r)
    for (std::int32_t c = 0; c < size; ++c) actions.push_back(RecordAction::Break(r, c));
  actions.push_back(RecordAction::Undo());
  actions.push_back(RecordAction::Offer(true));
  actions.push_back(RecordAction::Offer(false));
  return actions;
}

GameRecord Record(std::int32_t size, std::vector<RecordAction> actions) {
  // Undo depth and break price stay at the record's defaults, which the expected texts show as u5
  // and b30, so changing a default changes those texts too.
  GameRecord record;
  record.seed = 3;
  record.size = size;
  record.stars = 40;
  record.actions = std::move(actions);
  return record;
}

std::string Refusal(const std::string& text) {
  const auto parsed = GameRecord::Parse(text);
  // The fallback contains none of the reasons the refusal table looks for, so text that is
  // accepted by mistake fails the search.
  return std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "(read as a record)";
}

TEST(GameRecordText, KnownRecordsHaveTheirText) {
  // On 5 x 5 a code is one base64url digit: taps 0-24 (row * 5 + col), breaks 25-49,
  // undo 50, take 51, turn down 52.
  GameRecord small =
      Record(5, {RecordAction::Tap(2, 3), RecordAction::Break(4, 4), RecordAction::Undo(), RecordAction::Offer(false)});
  // Tap 2 * 5 + 3 = 13 is N, break 25 + 4 * 5 + 4 = 49 is x, undo 50 is y and turn down 52 is 0.
  EXPECT_EQ(small.Text(), "1.s3.n5.k40.u5.b30.Nxy0");
  // On 16 x 16 a code takes ten bits: the tap of cell 1 is 0000000001, then four bits of
  // zero padding.
  GameRecord large = Record(16, {RecordAction::Tap(0, 1)});
  // The largest unsigned 64-bit seed and the largest signed 32-bit star count would show a
  // narrower type in the writer or the reader.
  large.seed = 18446744073709551615ull;
  large.stars = 2147483647;
  large.undoDepth = 1000;
  large.breakCost = 0;
  // Ten code bits and two zero bits make the digits 000000 and 000100, which are A and E.
  EXPECT_EQ(large.Text(), "1.s18446744073709551615.n16.k2147483647.u1000.b0.AE");
  GameRecord none = Record(5, {});
  EXPECT_EQ(none.Text(), "1.s3.n5.k40.u5.b30.");

  // A daily game names its day in place of the seed, and reads back with the day's seed.
  GameRecord daily = Record(5, {RecordAction::Tap(2, 3), RecordAction::Break(4, 4)});
  daily.day = board::CalendarDay{2025, 5, 20};
  // The text leaves the seed out, so the comparison after parsing holds only if this is the very
  // value the parser derives from the day.
  daily.seed = 1958718721049360364ull;
  daily.stars = 0;
  EXPECT_EQ(daily.Text(), "1.d20250520.n5.k0.u5.b30.Nx");
  GameRecord firstDay = Record(1, {});
  firstDay.day = board::CalendarDay{1, 1, 1};
  firstDay.seed = board::DailyBoard::Seed(*firstDay.day);
  // The year is padded to four digits and month and day to two, so the first day of year 1 is
  // 00010101.
  EXPECT_EQ(firstDay.Text(), "1.d00010101.n1.k40.u5.b30.");

  for (const GameRecord& record : {small, large, none, daily, firstDay}) {
    const auto parsed = GameRecord::Parse(record.Text());
    // The streamed std::get runs only when the assertion fails, which is when the variant does
    // hold the error string.
    ASSERT_TRUE(std::holds_alternative<GameRecord>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<GameRecord>(parsed), record) << record.Text();
  }
}

TEST(GameRecordText, EveryActionOfEverySizeReadsBackAndALongGameStaysShortAndUrlSafe) {
  for (std::int32_t size = 1; size <= 16; ++size) {
    const GameRecord record = Record(size, EveryAction(size));
    const auto parsed = GameRecord::Parse(record.Text());
    ASSERT_TRUE(std::holds_alternative<GameRecord>(parsed)) << size << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<GameRecord>(parsed), record) << "size " << size;

    // Any count of actions, so that every amount of padding is met.
    for (std::size_t count = 0; count <= 12; ++count) {
      GameRecord some = Record(size, {});
      // The index wraps because a 1 x 1 board has five actions, fewer than the twelve wanted.
      for (std::size_t i = 0; i < count; ++i) some.actions.push_back(record.actions[i % record.actions.size()]);
      const auto back = GameRecord::Parse(some.Text());
      ASSERT_TRUE(std::holds_alternative<GameRecord>(back)) << size << " x" << count;
      EXPECT_EQ(std::get<GameRecord>(back).actions, some.actions) << size << " x" << count;
    }

    GameRecord game = Record(size, {});
    game.seed = 18446744073709551615ull;
    game.stars = 2147483647;
    game.undoDepth = 1000;
    game.breakCost = 2147483647;
    for (int i = 0; i < 500; ++i)
      game.actions.push_back(record.actions[static_cast<std::size_t>(i * 7) % record.actions.size()]);
    const std::string text = game.Text();
    // The longest case is 16 x 16: 500 codes of ten bits are 5000 bits, or 834 digits, and the
    // header with these extreme values adds 58 characters, 892 in all.
    EXPECT_LE(text.size(), 1024u) << "500 actions on " << size << " x " << size;
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."),
              std::string::npos)
        << text;
  }
}

TEST(GameRecordText, MalformedRecordsAndOtherVersionsAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    // A piece the reason must contain, not the whole message.
    const char* says;
  };
  // Bad values sit just past a limit where there is one: the seed ending in 616 is one above the
  // largest 64-bit value. In the last rows AEA has a whole digit left over after its ten-bit code,
  // F in AF is 000101 and so leaves 01 in the padding, and a lone A has too few bits for a code.
  const Case cases[] = {
      {"", "not a game record"},
      {"hello", "not a game record"},
      {"01.s3.n5.k40.u5.b30.", "not a game record"},
      {"2.s3.n5.k40.u5.b30.N", "rules version 2; this game plays version 1"},
      {"1.s3.n5.k40.u5.b30", "7"},
      {"1.s3.n5.k40.u5.b30.N.", "7"},
      {"1.n5.s3.k40.u5.b30.N", "part 2 must be the seed"},
      {"1.s.n5.k40.u5.b30.N", "seed \"\""},
      {"1.s03.n5.k40.u5.b30.N", "seed \"03\""},
      {"1.s+3.n5.k40.u5.b30.N", "seed \"+3\""},
      {"1.s18446744073709551616.n5.k40.u5.b30.N", "seed \"18446744073709551616\""},
      // A daily game's day: eight digits of a date that exists, nothing else.
      {"1.d.n5.k0.u5.b30.N", "day \"\" is not a date written YYYYMMDD"},
      {"1.d2025052.n5.k0.u5.b30.N", "day \"2025052\""},
      {"1.d202505201.n5.k0.u5.b30.N", "day \"202505201\""},
      {"1.d2025-05-20.n5.k0.u5.b30.N", "day \"2025-05-20\""},
      {"1.d20250230.n5.k0.u5.b30.N", "day \"20250230\""},
      {"1.d20251301.n5.k0.u5.b30.N", "day \"20251301\""},
      {"1.d00000101.n5.k0.u5.b30.N", "day \"00000101\""},
      {"1.d2025+520.n5.k0.u5.b30.N", "day \"2025+520\""},
      {"1.d20250520s3.n5.k0.u5.b30.N", "day \"20250520s3\""},
      {"1.x3.n5.k0.u5.b30.N", "part 2 must be the seed, 's' and a number (or 'd' and a daily game's day)"},
      {"1.s3.n0.k40.u5.b30.N", "board size \"0\" is not a plain number from 1 to 16"},
      {"1.s3.n17.k40.u5.b30.N", "board size \"17\""},
      {"1.s3.n5.k-1.u5.b30.N", "star count \"-1\""},
      {"1.s3.n5.k2147483648.u5.b30.N", "star count"},
      {"1.s3.n5.k40.u0.b30.N", "undo depth \"0\""},
      {"1.s3.n5.k40.u5.b30x.N", "break price \"30x\""},
      {"1.s3.n5.k40.u5.b30.N+x", "'+' at 2, which is not a base64url digit"},
      {"1.s3.n5.k40.u5.b30.N y", "' ' at 2"},
      // 53 to 63 are no action on 5 x 5.
      {"1.s3.n5.k40.u5.b30.N1", "action 2 (code 53) names no action on a 5 x 5 board"},
      {"1.s3.n5.k40.u5.b30.N_", "action 2 (code 63)"},
      // One ten-bit code fills two digits; a third digit holds no action.
      {"1.s3.n16.k0.u1.b0.AEA", "a digit that holds no action"},
      {"1.s3.n16.k0.u1.b0.AF", "padding bits that are not zero"},
      {"1.s3.n16.k0.u1.b0.A", "a digit that holds no action"},
  };
  for (const Case& c : cases)
    EXPECT_NE(Refusal(c.text).find(c.says), std::string::npos) << c.text << ": " << Refusal(c.text);

  // One character over the limit must be refused for its length; a complaint about its form would
  // not match.
  EXPECT_NE(Refusal(std::string(GameRecord::kMaxTextLength + 1, 'A')).find("at most 1 MiB"), std::string::npos);
}

}  // namespace
