/*
 * Checks the event list read from the packaged JSON file and from altered copies of it. The
 * packaged list is compared field by field with the parallel name and member tables. The other
 * tests write a text into a temporary folder and pass its path to Load, which answers with a null
 * result and an error text when it refuses a file.
 */
#include "framework/EventsList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/io/Json.h"
#include "support/TempFolder.h"

namespace frameworktest {
namespace {

using framework::EventsList;

// The packaged file's text with one change applied to its JSON.
template <class Change>
std::string PackagedWith(Change change) {
  std::ifstream file(EventsList::PackagedPath());
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The change is made on the parsed JSON rather than on the text, so the result is still well
  // formed and a refusal must come from the checks on the fields.
  engine::Json json = *engine::JsonParse(text);
  change(json);
  return json.dump();
}

TEST(EventsList, PackagedListHasTheEighteenEventsInOrderEachOfItsOwn) {
  const EventsList* events = EventsList::Packaged();
  ASSERT_NE(events, nullptr) << "see the log for the file's error";
  EXPECT_EQ(EventsList::Packaged(), events) << "read once, for the whole run";
  const auto& names = EventsList::FieldNames();
  ASSERT_EQ(names.size(), 18u);
  EXPECT_EQ(names.front(), "NONE");
  EXPECT_EQ(names.back(), "UI_NEW_TARGET_OK");
  std::set<std::int32_t> identities;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Fields holds pointers to members in the same order as FieldNames, so index i gives the name
    // and the event of one field.
    const framework::EventObject* event = events->*EventsList::Fields()[i];
    ASSERT_NE(event, nullptr) << names[i];
    EXPECT_EQ(event->name(), names[i]);
    EXPECT_EQ(events->Find(names[i]), event);
    // A set drops duplicates, so two fields sharing one event object would leave fewer than 18
    // entries.
    identities.insert(event->GetInstanceID());
  }
  EXPECT_EQ(identities.size(), 18u);
  EXPECT_EQ(events->Find("NO_SUCH_EVENT"), nullptr);
}

TEST(EventsList, FileMayRenameAnEvent) {
  testsupport::TempFolder folder;
  const std::string path = (folder / "events.json").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(path) << PackagedWith([](engine::Json& j) { j["UI_SHARE"] = "share"; });
  std::string error;
  const auto events = EventsList::Load(path, error);
  ASSERT_NE(events, nullptr) << error;
  EXPECT_EQ(events->UI_SHARE->name(), "share");
  // Find goes by the name given in the file, not by the name of the field.
  EXPECT_EQ(events->Find("share"), events->UI_SHARE);
}

TEST(EventsList, BadFileIsRefusedWithTheFileAndTheFieldNamed) {
  const struct {
    const char* what;
    std::string text;
    const char* expected;
  } cases[] = {
      {"not JSON", "{\"NONE\": ", "not a JSON object"},
      {"an array", "[]", "not a JSON object"},
      {"a missing field", PackagedWith([](engine::Json& j) { j.erase("GAME_OVER"); }), "missing field 'GAME_OVER'"},
      {"an unknown field", PackagedWith([](engine::Json& j) { j["GAME_OVR"] = "x"; }), "unknown field 'GAME_OVR'"},
      {"an empty name", PackagedWith([](engine::Json& j) { j["UI_RATE"] = ""; }), "field 'UI_RATE' must name an event"},
      {"a number", PackagedWith([](engine::Json& j) { j["UI_RATE"] = 3; }), "field 'UI_RATE' must name an event"},
      {"a shared event", PackagedWith([](engine::Json& j) { j["UI_RESUME"] = "UI_PAUSE"; }),
       "field 'UI_RESUME' names the same event as 'UI_PAUSE'"},
  };
  testsupport::TempFolder folder;
  const std::string path = (folder / "events.json").string();
  for (const auto& c : cases) {
    // The cases share one path, so the text of the last case has to be replaced, not added to.
    std::ofstream(path, std::ios::trunc) << c.text;
    std::string error;
    EXPECT_EQ(EventsList::Load(path, error), nullptr) << c.what;
    EXPECT_NE(error.find(path), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_EQ(EventsList::Load((folder / "absent.json").string(), error), nullptr);
  EXPECT_NE(error.find("cannot open the file"), std::string::npos) << error;
}

}  // namespace
}  // namespace frameworktest
