/*
 * Writes a game record as one line of text and reads it back. The text is a version, the deal and
 * settings as lettered numbers, and the actions, separated by dots. An action becomes a small code
 * whose width in bits depends on the board size, and the codes are packed end to end into
 * base64url digits. Code and FromCode must stay inverses, and so must the packing in Text and the
 * unpacking in Parse. Parse accepts only the spelling Text would produce for the numbers and
 * padding, and returns a message for the first fault.
 */
#include "board/GameRecord.h"

#include <array>
#include <limits>
#include <optional>

#include "board/BoardData.h"
#include "board/DailyBoard.h"

namespace board {
namespace {

// A digit's value is its position here, so the order is part of the record format.
constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::int32_t kMaxStars = std::numeric_limits<std::int32_t>::max();

// The inverse of kDigits, with -1 for bytes that are no digit. Lookups go through unsigned char
// because a plain char may be negative.
std::array<std::int8_t, 256> DigitValues() {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (std::size_t i = 0; i < kDigits.size(); ++i)
    values[static_cast<unsigned char>(kDigits[i])] = static_cast<std::int8_t>(i);
  return values;
}

std::int32_t Cells(std::int32_t size) { return size * size; }
// A tap and a break for each cell, plus undo, take offer and decline offer: 2 * 25 + 3 = 53 codes
// on a 5 x 5 board.
std::uint32_t CodeCount(std::int32_t size) { return static_cast<std::uint32_t>(2 * Cells(size) + 3); }

// On a 5 x 5 board a tap at row 1, column 2 is 1 * 5 + 2 = 7 and a break there is 25 + 7 = 32;
// undo is 50, and the two answers to an offer are 51 and 52.
std::uint32_t Code(const RecordAction& action, std::int32_t size) {
  const auto cells = static_cast<std::uint32_t>(Cells(size));
  const auto cell = static_cast<std::uint32_t>(action.row * size + action.col);
  switch (action.kind) {
    case RecordAction::Kind::Tap:
      return cell;
    case RecordAction::Kind::Break:
      return cells + cell;
    case RecordAction::Kind::Undo:
      return 2 * cells;
    case RecordAction::Kind::TakeOffer:
      return 2 * cells + 1;
    case RecordAction::Kind::DeclineOffer:
      return 2 * cells + 2;
  }
  return 2 * cells;
}

// The code must be below CodeCount: anything past the last valid one would come out as a declined
// offer.
RecordAction FromCode(std::uint32_t code, std::int32_t size) {
  const auto cells = static_cast<std::uint32_t>(Cells(size));
  const auto at = [size](std::uint32_t cell) {
    return std::pair{static_cast<std::int32_t>(cell) / size, static_cast<std::int32_t>(cell) % size};
  };
  if (code < cells) return RecordAction::Tap(at(code).first, at(code).second);
  if (code < 2 * cells) return RecordAction::Break(at(code - cells).first, at(code - cells).second);
  if (code == 2 * cells) return RecordAction::Undo();
  return RecordAction::Offer(code == 2 * cells + 1);
}

// A plain decimal of at most max, written the one way the record writes it: digits only,
// no sign, no leading zero.
std::optional<std::uint64_t> Decimal(std::string_view text, std::uint64_t max) {
  // The largest 64-bit number has 20 digits.
  if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before multiplying. With max 16, "17" fails at the 7, as 1 > (16 - 7) /
    // 10 = 0, and "16" passes, as (16 - 6) / 10 = 1. max must be at least 9 or the subtraction
    // would wrap.
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// A daily game's day as the record writes it, eight digits with no dashes: YYYYMMDD.
std::string DayDigits(const CalendarDay& day) {
  std::string text = day.Text();
  std::erase(text, '-');
  return text;
}

// The dashes are put back so that CalendarDay::Parse does the checking: "20240229" becomes
// "2024-02-29". The length is tested first to keep the substr calls in range.
std::optional<CalendarDay> DayOfDigits(std::string_view digits) {
  if (digits.size() != 8) return std::nullopt;
  const std::string text = std::string(digits.substr(0, 4)) + "-" + std::string(digits.substr(4, 2)) + "-" +
                           std::string(digits.substr(6, 2));
  return CalendarDay::Parse(text);
}

// One lettered number of the record, with the name used in error messages and its inclusive
// bounds.
struct Field {
  char letter;
  const char* name;
  std::uint64_t low;
  std::uint64_t high;
};

// The fields after the version, in their order.
constexpr Field kFields[] = {
    {'s', "seed", 0, std::numeric_limits<std::uint64_t>::max()},
    {'n', "board size", 1, static_cast<std::uint64_t>(BoardData::kMaxSize)},
    {'k', "star count", 0, static_cast<std::uint64_t>(kMaxStars)},
    {'u', "undo depth", 1, static_cast<std::uint64_t>(BoardData::kMaxUndo)},
    {'b', "break price", 0, static_cast<std::uint64_t>(kMaxStars)},
};

}  // namespace

// The smallest width that holds every code, but at least one digit's 6 bits: 6 for size 5 (53
// codes), 7 for size 6 (75) and 10 for size 16 (515). Text and Parse both depend on it, so a
// change would make existing records unreadable.
int GameRecord::BitsPerAction(std::int32_t size) {
  int bits = 6;
  while ((1u << bits) < CodeCount(size)) ++bits;
  return bits;
}

std::string GameRecord::Text() const {
  // A daily record names its day in place of the seed, which Parse works out again from the day.
  const std::string deal = day ? "d" + DayDigits(*day) : "s" + std::to_string(seed);
  std::string text = std::to_string(version) + "." + deal + ".n" + std::to_string(size) + ".k" + std::to_string(stars) +
                     ".u" + std::to_string(undoDepth) + ".b" + std::to_string(breakCost) + ".";
  const int bits = BitsPerAction(size);
  // The number of digits, rounded up: ten actions of 7 bits are 70 bits, so (70 + 5) / 6 = 12.
  text.reserve(text.size() + (actions.size() * static_cast<std::size_t>(bits) + 5) / 6);
  std::uint64_t pending = 0;
  int pendingBits = 0;
  for (const RecordAction& action : actions) {
    // Bits already written are not cleared; they drift upward, and the mask below keeps them out
    // of the digits.
    pending = (pending << bits) | Code(action, size);
    pendingBits += bits;
    while (pendingBits >= 6) {
      pendingBits -= 6;
      text += kDigits[(pending >> pendingBits) & 63u];
    }
  }
  // The leftover bits go to the top of a last digit, with zeros below them.
  if (pendingBits > 0) text += kDigits[(pending << (6 - pendingBits)) & 63u];
  return text;
}

std::variant<GameRecord, std::string> GameRecord::Parse(std::string_view text) {
  if (text.size() > kMaxTextLength) return "a game record is at most 1 MiB long";
  std::vector<std::string_view> parts;
  // Adds at least one part even for empty text, so parts[0] exists below.
  for (std::size_t start = 0;;) {
    const std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  const std::optional<std::uint64_t> version = Decimal(parts[0], std::numeric_limits<std::int32_t>::max());
  if (!version) return "not a game record: it must start with the rules version (\"1.s...\")";
  // Checked before the number of parts, so a record of another version is reported as that even if
  // its layout differs.
  if (*version != static_cast<std::uint64_t>(kRulesVersion)) {
    return "a record of rules version " + std::to_string(*version) + "; this game plays version " +
           std::to_string(kRulesVersion);
  }
  constexpr std::size_t kParts = 1 + std::size(kFields) + 1;
  if (parts.size() != kParts) {
    return "not a game record: it has " + std::to_string(parts.size()) + " parts separated by dots, not " +
           std::to_string(kParts) +
           " (1.s<seed>.n<size>.k<stars>.u<undo depth>.b<break price>.<actions>, or d<YYYYMMDD> for the seed)";
  }

  GameRecord record;
  std::uint64_t values[std::size(kFields)] = {};
  if (const std::string_view deal = parts[1]; !deal.empty() && deal[0] == 'd') {
    record.day = DayOfDigits(deal.substr(1));
    if (!record.day) {
      return "the record's day \"" + std::string(deal.substr(1)) +
             "\" is not a date written YYYYMMDD (eight digits, a day that exists, years 1 to 9999)";
    }
    record.seed = DailyBoard::Seed(*record.day);
  }
  // With a day given, the first field has been dealt with, so the loop starts at the board size.
  for (std::size_t i = record.day ? 1 : 0; i < std::size(kFields); ++i) {
    const Field& field = kFields[i];
    const std::string_view part = parts[i + 1];
    if (part.empty() || part[0] != field.letter) {
      return "not a game record: part " + std::to_string(i + 2) + " must be the " + field.name + ", '" +
             std::string(1, field.letter) + "' and a number" + (i == 0 ? " (or 'd' and a daily game's day)" : "");
    }
    const std::optional<std::uint64_t> value = Decimal(part.substr(1), field.high);
    if (!value || *value < field.low) {
      return "the record's " + std::string(field.name) + " \"" + std::string(part.substr(1)) +
             "\" is not a plain number from " + std::to_string(field.low) + " to " + std::to_string(field.high);
    }
    values[i] = *value;
  }
  if (!record.day) record.seed = values[0];
  record.size = static_cast<std::int32_t>(values[1]);
  record.stars = static_cast<std::int32_t>(values[2]);
  record.undoDepth = static_cast<std::int32_t>(values[3]);
  record.breakCost = static_cast<std::int32_t>(values[4]);

  static const std::array<std::int8_t, 256> kValues = DigitValues();
  const std::string_view digits = parts.back();
  const int bits = BitsPerAction(record.size);
  // Rounds down to whole actions. On a size 6 board, with 7 bits an action, 8 digits hold 48 bits
  // and so 6 actions; those need only 7 digits, and the text is refused.
  const std::size_t count = digits.size() * 6 / static_cast<std::size_t>(bits);
  // A whole digit past the last action, or padding bits that are not zero, is not what
  // any record was written as.
  if ((count * static_cast<std::size_t>(bits) + 5) / 6 != digits.size())
    return "the record's actions end in a digit that holds no action";
  record.actions.reserve(count);
  std::uint64_t pending = 0;
  int pendingBits = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::int8_t value = kValues[static_cast<unsigned char>(digits[i])];
    if (value < 0) {
      return "the record's actions hold '" + std::string(1, digits[i]) + "' at " + std::to_string(i + 1) +
             ", which is not a base64url digit";
    }
    pending = (pending << 6) | static_cast<std::uint64_t>(value);
    pendingBits += 6;
    if (pendingBits < bits) continue;
    if (record.actions.size() == count) break;
    pendingBits -= bits;
    const auto code = static_cast<std::uint32_t>((pending >> pendingBits) & ((1ull << bits) - 1));
    // Six bits can spell 64 codes but a 5 x 5 board uses 53, so 53 to 63 must be stopped before
    // FromCode.
    if (code >= CodeCount(record.size)) {
      return "action " + std::to_string(record.actions.size() + 1) + " (code " + std::to_string(code) +
             ") names no action on a " + std::to_string(record.size) + " x " + std::to_string(record.size) + " board";
    }
    record.actions.push_back(FromCode(code, record.size));
  }
  // The bits left over are padding. Requiring zeros gives each list of actions a single spelling.
  if ((pending & ((1ull << pendingBits) - 1)) != 0) return "the record's actions end in padding bits that are not zero";
  return record;
}

}  // namespace board
