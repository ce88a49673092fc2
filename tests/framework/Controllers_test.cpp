/*
 * Tests the registry that hands out one object per type. The key is the type named in the Add
 * call, so an object is found under an interface only if it was also registered under it. A later
 * Add for the same type replaces the earlier one, and null empties the entry. Entries whose scene
 * object has gone read as null without anyone removing them, while plain records stay until the
 * registry is reset, which the fixture does around each test.
 */
#include "framework/Controllers.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "framework/RunState.h"

namespace frameworktest {
namespace {

using framework::Controllers;

// Stand-ins for the shapes the game registers: controllers on scene objects, an
// interface two of them share, and a plain configuration record.
class IShared {
 public:
  virtual ~IShared() = default;
};
// With two bases, the IShared part may lie at another address than the object itself. Comparing
// with a FirstController pointer still works, because the compiler converts it to IShared first.
class FirstController : public engine::Component, public IShared {};
class SecondController : public engine::Component, public IShared {};
struct PlainData {
  int value = 0;
};

class ControllersTest : public ::testing::Test {
 protected:
  void SetUp() override { framework::RunState::Reset(); }
  void TearDown() override { framework::RunState::Reset(); }
};

TEST_F(ControllersTest, FindsByTheTypeNamedAtRegistrationNotByTheObjectsClass) {
  auto* first = engine::GameObject::Create("First")->AddComponent<FirstController>();
  Controllers::Add<FirstController>(first);
  EXPECT_EQ(Controllers::Get<FirstController>(), first);
  EXPECT_EQ(Controllers::Get<IShared>(), nullptr) << "not registered under the interface";
  EXPECT_EQ(Controllers::Get<SecondController>(), nullptr) << "never registered";

  auto* second = engine::GameObject::Create("Second")->AddComponent<SecondController>();
  Controllers::Add<IShared>(first);
  Controllers::Add<IShared>(second);
  EXPECT_EQ(Controllers::Get<IShared>(), second) << "the later registration wins";
  EXPECT_EQ(Controllers::Get<const IShared>(), second) << "const names the same entry";
}

TEST_F(ControllersTest, NullRegistrationIsLoggedAndClearsTheEntry) {
  PlainData data;
  Controllers::Add<PlainData>(&data);
  Controllers::Add<PlainData>(nullptr);
  // Exactly one entry: the valid registration before it logs nothing.
  ASSERT_EQ(engine::Debug::History().size(), 1u);
  EXPECT_NE(engine::Debug::History().front().find("add null controller"), std::string::npos);
  EXPECT_EQ(Controllers::Get<PlainData>(), nullptr);
}

TEST_F(ControllersTest, EntryOfAnUnloadedSceneReadsAsEmptyAndAPlainRecordStays) {
  PlainData data{7};
  engine::SceneManager::Register("registers", [](engine::Scene&) {
    auto* first = engine::GameObject::Create("First")->AddComponent<FirstController>();
    Controllers::Add<FirstController>(first);
    Controllers::Add<IShared>(first);
  });
  // This scene registers nothing, so the nulls checked after the switch come from the destroyed
  // objects and not from a later Add.
  engine::SceneManager::Register("registers nothing", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow(0);
  // The record belongs to this test and not to a scene, so unloading scene 0 must not touch its
  // entry.
  Controllers::Add<PlainData>(&data);
  ASSERT_NE(Controllers::Get<FirstController>(), nullptr);

  engine::SceneManager::LoadSceneNow(1);
  EXPECT_EQ(Controllers::Get<FirstController>(), nullptr);
  EXPECT_EQ(Controllers::Get<IShared>(), nullptr) << "also under the interface";
  EXPECT_EQ(Controllers::Get<PlainData>(), &data);
}

}  // namespace
}  // namespace frameworktest
