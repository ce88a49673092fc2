/*
 * Checks how a board configuration is read from JSON: the packaged file must load, and copies of
 * it with one field changed must either load or be refused with a given message. Those tests parse
 * the packaged text anew for each case, edit the JSON tree, dump it and pass the text to
 * BoardData::Parse. The other fields thus stay as packaged, and a refusal points to the edited
 * one. Sprite names are resolved through ArtSprites, so no image has to be loaded. The packaged
 * file itself must be present and valid for these tests to work.
 */
#include "board/BoardData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/art/ArtLibrary.h"
#include "engine/io/Json.h"
#include "engine/render/Sprite.h"

namespace {

using board::BoardData;

// Sprites under every name the art library draws, as the game resolves them.
class ArtSprites {
 public:
  ArtSprites() {
    for (const std::string& name : app::art::ArtLibrary::Names()) m_Sprites[name].name = name;
  }
  // The resolver captures this, so the ArtSprites object must outlive it and any BoardData whose
  // sprite pointers lead into the map. An unknown name gives null, which the loader has to report
  // as an entry that names no sprite.
  BoardData::SpriteResolver Resolver() const {
    return [this](std::string_view name) -> const engine::Sprite* {
      const auto found = m_Sprites.find(std::string(name));
      return found == m_Sprites.end() ? nullptr : &found->second;
    };
  }

 private:
  // A std::map never moves its elements, so the addresses handed out by the resolver hold for as
  // long as this object lives.
  std::map<std::string, engine::Sprite> m_Sprites;
};

// Copies the whole file through its stream buffer. A file that cannot be opened gives an empty
// text, and the parse in PackagedJson then throws.
std::string PackagedText() {
  std::ifstream file(BoardData::PackagedPath());
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The arguments after the text mean no callback, exceptions on and comments ignored. The packaged
// file may therefore hold comments, while the dumped copies the tests feed to Parse no longer have
// them.
engine::Json PackagedJson() { return engine::Json::parse(PackagedText(), nullptr, true, true); }

TEST(BoardDataTest, PackagedConfigurationMakesAFiveByFiveGameWithTheArtLibrarysSprites) {
  const ArtSprites sprites;
  std::string error;
  const auto data = BoardData::Load(BoardData::PackagedPath(), sprites.Resolver(), error);
  // Asserted rather than expected, because the lines below dereference the result.
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->size, 5);
  EXPECT_GE(data->undoMax, 1);
  EXPECT_GT(data->timeMergeTile, 0.0f);
  EXPECT_GT(data->timeSpawnTile, 0.0f);
  ASSERT_EQ(data->colorNumbers.size(), 12u);
  EXPECT_EQ(data->colorNumbers[0]->name, "tile_1");
  // The two fill lists cross their names: colorFills holds the fill_v sprites and colorFillsV the
  // fill_h ones. Index 11 is the name ending in 12, since the names count from 1.
  EXPECT_EQ(data->colorFills[11]->name, "fill_v_12");
  EXPECT_EQ(data->colorFillsV[2]->name, "fill_h_3");
  EXPECT_EQ(data->colorFillsV.size(), data->colorFills.size());
  ASSERT_EQ(data->colorNumbersInside.size(), 12u);
  EXPECT_EQ(data->colorNumbersInside[0], engine::Color::FromRgb(0x0D2A38));
  EXPECT_GT(data->sortOrderTile, data->sortOrderFillUpDown) << "connectors pass under the tiles";
  EXPECT_GT(data->sortOrderTileText, data->sortOrderTile);
  EXPECT_GT(data->sortOrderTileTop, data->sortOrderTileText);
  EXPECT_GT(data->sortOrderTileTextTop, data->sortOrderTileTop);
  EXPECT_EQ(data->templateTile, nullptr) << "templates come from the scene, not the file";
}

TEST(BoardDataTest, ColoursTakeAnAlphaWhenGivenOne) {
  const ArtSprites sprites;
  engine::Json json = PackagedJson();
  // Eight hex digits are red, green, blue and alpha, so a final 80 is 128 of 255; six digits leave
  // alpha at 1. The list of two entries replaces the packaged twelve, so a shorter list must load
  // as well.
  json["colorNumbersInside"] = engine::Json::array({"#FF000080", "#00ff00"});
  std::string error;
  const auto data = BoardData::Parse(json.dump(), "board.json", sprites.Resolver(), error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->colorNumbersInside[0], engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
  EXPECT_EQ(data->colorNumbersInside[1], engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
}

// Each broken file gets one line that names the file and the field.
TEST(BoardDataTest, BadValuesStopTheLoadWithOneLineNamingTheFileAndField) {
  struct Case {
    const char* field;
    // Edits a fresh copy of the packaged JSON, so no case builds on the damage of an earlier one.
    std::function<void(engine::Json&)> breakIt;
    // A part of the expected message, looked for anywhere in the error. That is why the undoMax
    // cases can stop before the upper bound.
    const char* message;
  };
  // The size 4294967301 is 2^32 + 5: cut to 32 bits it would become 5, a valid size, so it must be
  // refused before any narrowing. Entry numbers in the messages count from 0. Removing the last
  // entry of colorFillsV makes it one shorter than colorFills, which is enough for a refusal.
  const Case cases[] = {
      {"size", [](engine::Json& j) { j.erase("size"); }, "missing field 'size'"},
      {"size", [](engine::Json& j) { j["size"] = 0; }, "field 'size' must be from 1 to 16"},
      {"size", [](engine::Json& j) { j["size"] = 5.5; }, "field 'size' must be a whole number"},
      {"size", [](engine::Json& j) { j["size"] = "5"; }, "field 'size' must be a whole number"},
      {"size", [](engine::Json& j) { j["size"] = 4294967301LL; }, "field 'size' must be a whole number"},
      {"undoMax", [](engine::Json& j) { j["undoMax"] = 0; }, "field 'undoMax' must be from 1 to"},
      {"undoMax", [](engine::Json& j) { j["undoMax"] = -3; }, "field 'undoMax' must be from 1 to"},
      {"timeMergeTile", [](engine::Json& j) { j["timeMergeTile"] = 0; }, "field 'timeMergeTile' must be above zero"},
      {"timeSpawnTile", [](engine::Json& j) { j["timeSpawnTile"] = -0.1; }, "field 'timeSpawnTile' must be above zero"},
      {"timeSpawnTile", [](engine::Json& j) { j["timeSpawnTile"] = nullptr; },
       "field 'timeSpawnTile' must be a number"},
      {"isShowTileFillNorthEast", [](engine::Json& j) { j["isShowTileFillNorthEast"] = 1; },
       "field 'isShowTileFillNorthEast' must be true or false"},
      {"colorNumbers", [](engine::Json& j) { j["colorNumbers"] = engine::Json::array(); },
       "field 'colorNumbers' must not be empty"},
      {"colorNumbers", [](engine::Json& j) { j["colorNumbers"] = "tile_1"; }, "field 'colorNumbers' must be a list"},
      {"colorFills", [](engine::Json& j) { j["colorFills"][3] = "tile_99"; },
       "field 'colorFills' entry 3 names no sprite ('tile_99')"},
      {"colorFills", [](engine::Json& j) { j["colorFills"][0] = 7; },
       "field 'colorFills' entry 0 must be a sprite name"},
      {"colorFillsV", [](engine::Json& j) { j["colorFillsV"].erase(j["colorFillsV"].size() - 1); },
       "field 'colorFillsV' must be at least as long as 'colorFills'"},
      {"colorNumbersInside", [](engine::Json& j) { j["colorNumbersInside"] = engine::Json::array(); },
       "field 'colorNumbersInside' must not be empty"},
      {"colorNumbersInside", [](engine::Json& j) { j["colorNumbersInside"][1] = "#12345G"; },
       "field 'colorNumbersInside' entry 1 must be a colour"},
      {"getMoreStarTimeCountDown", [](engine::Json& j) { j.erase("getMoreStarTimeCountDown"); },
       "missing field 'getMoreStarTimeCountDown'"},
  };
  const ArtSprites sprites;
  for (const Case& c : cases) {
    engine::Json json = PackagedJson();
    c.breakIt(json);
    std::string error;
    EXPECT_FALSE(BoardData::Parse(json.dump(), "levels/board.json", sprites.Resolver(), error)) << c.message;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The path must appear just as it was given to Parse, folder included.
    EXPECT_EQ(error.rfind("levels/board.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(BoardDataTest, EveryDurationLiesAboveZeroAndAtMostSixtySeconds) {
  struct Case {
    double seconds;
    // Empty when the value is taken.
    const char* refusal;
  };
  // The values 60.0 and 60.001 show that the upper end itself is taken. 3e38 still fits a float,
  // whose largest value is about 3.4e38, so it gets the range message; 1e300 does not fit and is
  // reported as no number at all.
  const Case cases[] = {
      {1e-6, ""},
      {0.15, ""},
      {60.0, ""},
      {0.0, "must be above zero"},
      {-1.0, "must be above zero"},
      {60.001, "must be at most 60 seconds"},
      {3600.0, "must be at most 60 seconds"},
      {3e38, "must be at most 60 seconds"},
      {1e300, "must be a number"},
  };
  const ArtSprites sprites;
  for (const char* field : {"timeMergeTile", "timeSpawnTile", "timeGameOverTween", "getMoreStarTimeCountDown"}) {
    for (const Case& c : cases) {
      engine::Json json = PackagedJson();
      json[field] = c.seconds;
      std::string error;
      const auto data = BoardData::Parse(json.dump(), "board_data.json", sprites.Resolver(), error);
      // An empty refusal marks a value that must load. For the others the whole message is
      // compared, so its wording and the field name must match exactly.
      if (*c.refusal == '\0') {
        EXPECT_TRUE(data) << field << " " << c.seconds << ": " << error;
      } else {
        EXPECT_FALSE(data) << field << " " << c.seconds;
        EXPECT_EQ(error, std::string("board_data.json: field '") + field + "' " + c.refusal) << c.seconds;
      }
    }
  }
}

// No number a designer types can overflow a sum, a draw or a saved record: each has a
// lowest and a highest value, both taken, and one step beyond either stops the start.
TEST(BoardDataTest, EveryNumberHasALowerAndAnUpperBound) {
  struct Case {
    const char* field;
    double lowest, highest;
    // One step past each end, and a far one (beyond what a float or an int32 holds).
    double below, above, far;
    const char* refusal;
  };
  // The whole-number fields step past their ends by 1, the fractional ones by less: 0.099 and
  // 2.001 around 0.1 to 2, and half a degree around -90 to 90.
  const Case cases[] = {
      {"size", 1, 16, 0, 17, 2147483647, "must be from 1 to 16"},
      {"undoMax", 1, 1000, 0, 1001, 2147483647, "must be from 1 to 1000"},
      {"normalTargetNumber", 2, 1000, 1, 1001, 2147483647, "must be from 2 to 1000"},
      {"testTargetNumber", 2, 1000, 1, 1001, 2147483647, "must be from 2 to 1000"},
      {"tileGridRatio", 0.1, 2, 0.099, 2.001, 1e30, "must be from 0.1 to 2"},
      {"angleGameOverTween", -90, 90, -90.5, 90.5, 3e38, "must be from -90 to 90"},
      {"sortOrderFillLeftRight", 0, 49, -1, 50, 2147483647, "must be from 0 to 49"},
      {"sortOrderFillUpDown", 0, 49, -1, 50, -2147483648.0, "must be from 0 to 49"},
      {"sortOrderTile", 0, 49, -1, 50, 2147483647, "must be from 0 to 49"},
      {"sortOrderTileText", 0, 49, -1, 50, 2147483647, "must be from 0 to 49"},
      {"sortOrderTileTop", 0, 49, -1, 50, 2147483647, "must be from 0 to 49"},
      {"sortOrderTileTextTop", 0, 49, -1, 50, 2147483647, "must be from 0 to 49"},
      {"starSkillBreakRequire", 0, 1000000, -1, 1000001, 2147483647, "must be from 0 to 1000000"},
  };
  const ArtSprites sprites;
  // Puts one value into a fresh copy of the packaged JSON. Whole values go in as JSON integers, so
  // 16 is dumped as 16 and not as 16.0, the form a file would normally have for such a field.
  const auto parse = [&sprites](const char* field, double value, std::string& error) {
    engine::Json json = PackagedJson();
    if (value == static_cast<double>(static_cast<std::int64_t>(value)) && std::abs(value) < 1e15)
      json[field] = static_cast<std::int64_t>(value);
    else
      json[field] = value;
    return BoardData::Parse(json.dump(), "board_data.json", sprites.Resolver(), error);
  };
  // A number added to the file later gets its row here (the durations have their own test).
  std::set<std::string> bounded = {"timeMergeTile", "timeSpawnTile", "timeGameOverTween", "getMoreStarTimeCountDown"};
  for (const Case& c : cases) bounded.insert(c.field);
  const engine::Json packaged = PackagedJson();
  // Walks the packaged file itself, so a numeric field without a row in the table fails here by
  // name. Lists, flags and other values that are not numbers are passed over.
  for (const auto& [field, value] : packaged.items()) {
    if (value.is_number()) {
      EXPECT_TRUE(bounded.contains(field)) << field << " has no bounds checked here";
    }
  }
  for (const Case& c : cases) {
    // Only one field changes at a time and no order between fields is demanded: sortOrderTile must
    // load at 0, although the packaged file keeps it above sortOrderFillUpDown.
    for (const double taken : {c.lowest, c.highest}) {
      std::string error;
      EXPECT_TRUE(parse(c.field, taken, error)) << c.field << " " << taken << ": " << error;
    }
    for (const double refused : {c.below, c.above, c.far}) {
      std::string error;
      EXPECT_FALSE(parse(c.field, refused, error)) << c.field << " " << refused;
      EXPECT_EQ(error, std::string("board_data.json: field '") + c.field + "' " + c.refusal) << refused;
    }
  }
}

TEST(BoardDataTest, UnreadableFilesAreNamed) {
  const ArtSprites sprites;
  std::string error;
  EXPECT_FALSE(BoardData::Load("/nonexistent/board_data.json", sprites.Resolver(), error));
  EXPECT_EQ(error, "/nonexistent/board_data.json: cannot open the file");

  // The same error string serves all the calls here, so each failed parse has to replace the
  // earlier message, not add to it. For cut text only the start of the message is fixed; whatever
  // follows it is left open.
  EXPECT_FALSE(BoardData::Parse("{ \"size\": 5, ", "cut.json", sprites.Resolver(), error));
  EXPECT_EQ(error.rfind("cut.json: not valid JSON", 0), 0u) << error;
  EXPECT_FALSE(BoardData::Parse("[5]", "list.json", sprites.Resolver(), error));
  EXPECT_EQ(error, "list.json: not a JSON object");
}

}  // namespace
