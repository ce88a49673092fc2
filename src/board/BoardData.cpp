/*
 * Turns the JSON board configuration into a BoardData, or into one line of error text. Load reads
 * the file and passes its text to Parse, which checks that the root is an object and then takes
 * the fields one by one through a FieldReader. The reader remembers the first fault and turns the
 * later reads into no-ops, so Parse can list the fields without testing after each one. Fields are
 * checked for type and range before they are stored, and a BoardData with any fault in it is
 * dropped.
 */
#include "board/BoardData.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "board/Game.h"
#include "engine/io/AssetFolder.h"
#include "engine/io/Json.h"
#include "engine/io/TextFile.h"

namespace board {
namespace {

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Returns -1 for anything that is not a hexadecimal digit, which ParseHexColor takes as a fault.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA", the way designers pick colours.
std::optional<engine::Color> ParseHexColor(std::string_view text) {
  // Both lengths leave an even number of digits after the '#', so text[i + 1] below stays inside
  // the text.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha keeps its 1 when only six digits are given, so "#RRGGBB" is opaque.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "#F2B84B" the first pair is 15 * 16 + 2 = 242, which gives a red of 242 / 255, about
    // 0.95.
    channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// "0.1", "2", "-90": a bound as a designer writes it.
std::string BoundText(double bound) {
  // A stream prints 0.1 as "0.1", where std::to_string would give "0.100000".
  std::ostringstream text;
  text << bound;
  return text.str();
}

// Reads the fields of one configuration object, stopping at the first fault; the
// fault becomes the one line the program prints.
class FieldReader {
 public:
  // Only references are kept, so the document, the source name and the error string must outlive
  // the reader.
  FieldReader(const engine::Json& root, const std::string& source, std::string& error)
      : m_Root(root), m_Source(source), m_Error(error) {}

  bool ok() const { return m_Ok; }

  // Leaves `out` as it was on any fault. Both bounds are inclusive.
  void Int(const char* field, std::int32_t& out, std::int32_t min, std::int32_t max) {
    const engine::Json* value = Find(field);
    if (!value) return;
    // An integer past the signed 64-bit range is held as unsigned and would turn negative if read
    // as signed: 18446744073709551615 would pass as -1. Unsigned values are therefore compared as
    // unsigned. A number written 5.0 is not an integer and is refused.
    const bool fits = value->is_number_integer() &&
                      (value->is_number_unsigned()
                           ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(kInt32Max)
                           : value->get<std::int64_t>() >= kInt32Min && value->get<std::int64_t>() <= kInt32Max);
    if (!fits) return Fail(field, "must be a whole number");
    const auto number = static_cast<std::int32_t>(value->get<std::int64_t>());
    if (number < min || number > max) {
      return Fail(field, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    }
    out = number;
  }

  // The bounds are compared in double, before narrowing, so a 0.1 in the file equals a bound of
  // 0.1 exactly.
  void Float(const char* field, float& out, double min, double max) {
    const std::optional<double> number = Number(field);
    if (!number) return;
    if (*number < min || *number > max) return Fail(field, "must be from " + BoundText(min) + " to " + BoundText(max));
    out = static_cast<float>(*number);
  }

  // Above zero and at most kMaxDurationSeconds. A longer one is a typing slip (a board
  // that rests only after hours, or never), not a design.
  void Duration(const char* field, float& out) {
    // The lower bound is exclusive here, unlike in Float, so this check cannot be replaced by a
    // call to Float with a minimum of 0.
    const std::optional<double> number = Number(field);
    if (!number) return;
    if (*number <= 0.0) return Fail(field, "must be above zero");
    if (*number > BoardData::kMaxDurationSeconds) {
      return Fail(field, "must be at most " + BoundText(BoardData::kMaxDurationSeconds) + " seconds");
    }
    out = static_cast<float>(*number);
  }

  void Bool(const char* field, bool& out) {
    const engine::Json* value = Find(field);
    if (!value) return;
    // 0 and 1 are refused too; nothing is converted to a boolean.
    if (!value->is_boolean()) return Fail(field, "must be true or false");
    out = value->get<bool>();
  }

  // Stores the pointers the resolver returns without taking ownership. A fault part way leaves the
  // list partly filled, which does no harm because Parse then drops the whole BoardData.
  void Sprites(const char* field, std::vector<const engine::Sprite*>& out,
               const BoardData::SpriteResolver& resolveSprite) {
    const engine::Json* value = FindArray(field);
    if (!value) return;
    out.clear();
    for (std::size_t i = 0; i < value->size(); ++i) {
      const engine::Json& entry = (*value)[i];
      if (!entry.is_string()) return Fail(field, "entry " + std::to_string(i) + " must be a sprite name");
      const auto& name = entry.get_ref<const std::string&>();
      // Calling an empty std::function would throw, so without a resolver the first name is
      // reported as naming no sprite.
      const engine::Sprite* sprite = resolveSprite ? resolveSprite(name) : nullptr;
      if (!sprite) return Fail(field, "entry " + std::to_string(i) + " names no sprite ('" + name + "')");
      out.push_back(sprite);
    }
  }

  void Colors(const char* field, std::vector<engine::Color>& out) {
    const engine::Json* value = FindArray(field);
    if (!value) return;
    out.clear();
    for (std::size_t i = 0; i < value->size(); ++i) {
      const engine::Json& entry = (*value)[i];
      // get_ref throws on a value of another type, so the string check has to come first; a
      // non-string entry ends in the same message as a malformed colour.
      const auto color = entry.is_string() ? ParseHexColor(entry.get_ref<const std::string&>()) : std::nullopt;
      if (!color) return Fail(field, "entry " + std::to_string(i) + " must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      out.push_back(*color);
    }
  }

  // Keeps the first fault only: a later one returns at once and cannot overwrite the message.
  void Fail(const std::string& field, const std::string& what) {
    if (!m_Ok) return;
    m_Ok = false;
    m_Error = m_Source + ": field '" + field + "' " + what;
  }

 private:
  // Every read goes through here, directly or by way of Number or FindArray. Once a fault is
  // recorded it returns nullptr, and the callers take that as "stop, already reported". The
  // pointer leads into the document and is valid as long as that is.
  const engine::Json* Find(const char* field) {
    if (!m_Ok) return nullptr;
    const auto found = m_Root.find(field);
    if (found == m_Root.end()) {
      m_Ok = false;
      m_Error = m_Source + ": missing field '" + field + "'";
      return nullptr;
    }
    return &*found;
  }

  // A finite number that a float holds.
  std::optional<double> Number(const char* field) {
    const engine::Json* value = Find(field);
    if (!value) return std::nullopt;
    // A value that is not a number becomes NaN, so the one finiteness check below refuses it along
    // with infinities.
    const double number = value->is_number() ? value->get<double>() : std::nan("");
    // 1e39 is finite as a double but beyond the largest float, and casting it to float would be
    // undefined.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
      Fail(field, "must be a number");
      return std::nullopt;
    }
    return number;
  }

  const engine::Json* FindArray(const char* field) {
    const engine::Json* value = Find(field);
    if (!value) return nullptr;
    if (!value->is_array()) {
      Fail(field, "must be a list");
      return nullptr;
    }
    // The lists are indexed modulo their length, so an empty one would mean a division by zero.
    if (value->empty()) {
      Fail(field, "must not be empty");
      return nullptr;
    }
    return value;
  }

  const engine::Json& m_Root;
  const std::string& m_Source;
  std::string& m_Error;
  bool m_Ok = true;
};

}  // namespace

// The path doubles as the source name, so faults found by Parse name the file.
std::optional<BoardData> BoardData::Load(const std::string& path, const SpriteResolver& resolveSprite,
                                         std::string& error) {
  const auto text = engine::TextFile::Read(path, error);
  if (!text) return std::nullopt;
  return Parse(*text, path, resolveSprite, error);
}

std::optional<BoardData> BoardData::Parse(std::string_view text, const std::string& source,
                                          const SpriteResolver& resolveSprite, std::string& error) {
  engine::Json root;
  try {
    // The arguments mean no callback, exceptions on, and comments skipped as white space.
    root = engine::Json::parse(text, nullptr, true, true);
  } catch (const engine::Json::exception& fault) {
    error = source + ": not valid JSON (" + fault.what() + ")";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = source + ": not a JSON object";
    return std::nullopt;
  }

  // The three templates are not in the file and stay nullptr here.
  BoardData data;
  FieldReader read(root, source, error);
  read.Int("size", data.size, 1, kMaxSize);
  read.Int("undoMax", data.undoMax, 1, kMaxUndo);
  read.Int("normalTargetNumber", data.normalTargetNumber, kMinTargetNumber, kMaxTargetNumber);
  read.Int("testTargetNumber", data.testTargetNumber, kMinTargetNumber, kMaxTargetNumber);
  read.Float("tileGridRatio", data.tileGridRatio, kMinTileGridRatio, kMaxTileGridRatio);
  read.Duration("timeMergeTile", data.timeMergeTile);
  read.Duration("timeSpawnTile", data.timeSpawnTile);
  read.Duration("timeGameOverTween", data.timeGameOverTween);
  read.Float("angleGameOverTween", data.angleGameOverTween, -kMaxWobbleDegrees, kMaxWobbleDegrees);
  read.Sprites("colorNumbers", data.colorNumbers, resolveSprite);
  read.Sprites("colorFills", data.colorFills, resolveSprite);
  read.Sprites("colorFillsV", data.colorFillsV, resolveSprite);
  // Runs after both lists are read, since their lengths mean something only while no fault is
  // recorded. With 6 entries in colorFills, 5 in colorFillsV is a fault, while 6 or more passes.
  if (read.ok() && data.colorFillsV.size() < data.colorFills.size()) {
    read.Fail("colorFillsV",
              "must be at least as long as 'colorFills' (" + std::to_string(data.colorFills.size()) + " entries)");
  }
  read.Colors("colorNumbersInside", data.colorNumbersInside);
  read.Colors("colorBlindNumbersInside", data.colorBlindNumbersInside);
  read.Int("sortOrderFillLeftRight", data.sortOrderFillLeftRight, 0, kMaxSortOrder);
  read.Int("sortOrderFillUpDown", data.sortOrderFillUpDown, 0, kMaxSortOrder);
  read.Int("sortOrderTile", data.sortOrderTile, 0, kMaxSortOrder);
  read.Int("sortOrderTileText", data.sortOrderTileText, 0, kMaxSortOrder);
  read.Int("sortOrderTileTop", data.sortOrderTileTop, 0, kMaxSortOrder);
  read.Int("sortOrderTileTextTop", data.sortOrderTileTextTop, 0, kMaxSortOrder);
  read.Int("starSkillBreakRequire", data.starSkillBreakRequire, 0, kMaxSkillCost);
  read.Duration("getMoreStarTimeCountDown", data.getMoreStarTimeCountDown);
  read.Bool("isShowTileFillNorthEast", data.isShowTileFillNorthEast);
  // The error line has already been written by the reader at this point.
  if (!read.ok()) return std::nullopt;
  return data;
}

std::string BoardData::PackagedPath() { return (engine::AssetFolder::Configs() / "board_data.json").string(); }

}  // namespace board
