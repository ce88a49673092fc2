/*
 * Pins down the component store: maps from an integer identity to a record, each with a cached
 * identity list and a pool of freed records. Adding or removing marks the list stale, and the next
 * GetListObjID refills the same vector, which is what makes removal during a walk possible.
 * Removed records go to the pool and come back from AddNew uncleared. The maps are static, so the
 * fixture resets them before and after each test; the pool test at the end builds its own pool and
 * needs no fixture.
 */
#include "framework/Components.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "framework/RunState.h"

namespace {

using framework::ComponentMap;
using framework::ComponentPool;
using framework::Components;

// The store lives for the whole run; every test starts and leaves it as a fresh run has it.
class ComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override { framework::RunState::Reset(); }
  void TearDown() override { framework::RunState::Reset(); }
};

TEST_F(ComponentsTest, MapsAreListedInTheOrderTheStoreMadeThem) {
  // The size is asserted, not just expected, because the lines below index up to 2.
  ASSERT_EQ(Components::s_ListMap.size(), 3u);
  EXPECT_EQ(Components::s_ListMap[0].get(), &Components::TestMapEmpty);
  EXPECT_EQ(Components::s_ListMap[1].get(), &Components::MapTile);
  EXPECT_EQ(Components::s_ListMap[2].get(), &Components::MapTileFill);
}

TEST_F(ComponentsTest, ListIsOneCachedObjectRefilledOnlyAfterAChange) {
  Components::MapTile.AddNew(7);
  Components::MapTile.AddNew(3);
  // Bound by reference on purpose: a copy could not show that later calls return the same vector
  // or that a refill reaches earlier holders.
  const std::vector<std::int32_t>& first = Components::MapTile.GetListObjID();
  const std::vector<std::int32_t>* const firstData = &first;
  const std::int32_t* const storage = first.data();
  const std::vector<std::int32_t>& second = Components::MapTile.GetListObjID();
  EXPECT_EQ(&second, firstData);
  EXPECT_EQ(second.data(), storage) << "an unchanged map must not rebuild its list";
  // The list is in ascending order, not in the order of adding: 7 then 3 reads as 3, 7.
  EXPECT_EQ((std::vector<std::int32_t>{3, 7}), second);

  Components::MapTile.AddNew(5);
  EXPECT_EQ(first.size(), 2u) << "a change only marks the list stale";
  // The result is dropped; the call is made for its refill, which brings the 5 into the vector
  // that first refers to.
  Components::MapTile.GetListObjID();
  EXPECT_EQ((std::vector<std::int32_t>{3, 5, 7}), first) << "an earlier holder sees the refilled list";
}

TEST_F(ComponentsTest, RemovingWhileWalkingTheListVisitsEveryIdentityOnce) {
  for (const std::int32_t id : {11, 12, 13, 14}) Components::MapTile.AddNew(id);
  std::vector<std::int32_t> visited;
  // The loop walks the cached vector itself. Remove leaves that vector alone, so the iterators
  // stay valid; a GetListObjID call inside the loop would refill it under them.
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    visited.push_back(id);
    Components::Remove(id);
  }
  EXPECT_EQ((std::vector<std::int32_t>{11, 12, 13, 14}), visited);
  EXPECT_TRUE(Components::MapTile.GetListObjID().empty());
  EXPECT_TRUE(Components::MapTile.GetArrayObjID().empty());
}

TEST_F(ComponentsTest, RemovedRecordIsTheNextHandedOutWithItsOldValues) {
  board::Tile* const first = Components::MapTile.AddNew(21);
  board::Tile* const second = Components::MapTile.AddNew(22);
  first->number = 4;
  second->number = 9;
  // 21 is freed before 22, so the record of 22 lies on top and is reused first. Its number is
  // still 9 under the new identity 30, so whoever calls AddNew has to set every field it relies
  // on.
  Components::MapTile.Remove(21);
  Components::MapTile.Remove(22);

  // Last freed, first out.
  board::Tile* const again = Components::MapTile.AddNew(30);
  EXPECT_EQ(again, second);
  EXPECT_EQ(again->number, 9);
  EXPECT_EQ(Components::MapTile.AddNew(31), first);
  EXPECT_EQ(Components::MapTile.Get(31)->number, 4);
}

TEST_F(ComponentsTest, StoreRemovalTakesTheIdentityOutOfEveryMapOnly) {
  Components::MapTile.AddNew(41);
  Components::MapTileFill.AddNew(42);
  Components::Remove(41);
  EXPECT_FALSE(Components::MapTile.IsContain(41));
  EXPECT_TRUE(Components::MapTileFill.IsContain(42));
  EXPECT_EQ(Components::MapTileFill.GetListObjID(), (std::vector<std::int32_t>{42}));

  Components::Remove(999);
  EXPECT_TRUE(engine::Debug::History().empty()) << "removing an identity nobody holds is not an error";
}

TEST_F(ComponentsTest, MisuseReportsOneErrorAndLeavesTheMapAsItWas) {
  board::Tile* const held = Components::MapTile.AddNew(51);
  held->number = 3;
  Components::MapTile.Remove(52);
  // A copy is needed here: a reference would follow the cached list, and the comparison below
  // would then compare the list with itself.
  const std::vector<std::int32_t> idsBefore = Components::MapTile.GetListObjID();
  const std::size_t freeBefore = Components::MapTile.pool().FreeCount();

  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below can capture nothing. Each returns true when
    // the misuse got through and false when the map refused it.
    bool (*misuse)();
    const char* message;
  };
  const Case cases[] = {
      {"AddNew of a held identity", [] { return Components::MapTile.AddNew(51) != nullptr; },
       "MapTile: identity 51 is already held"},
      {"Add of a held identity",
       [] {
         auto record = std::make_unique<board::Tile>();
         // std::move alone moves nothing. The record stays with the caller only if Add leaves its
         // argument untouched when it refuses, which the null check on the next line tells apart.
         const bool added = Components::MapTile.Add(51, std::move(record));
         return added || record == nullptr;  // the caller keeps the record it offered
       },
       "MapTile: identity 51 is already held"},
      {"Get of an identity not held", [] { return Components::MapTile.Get(52) != nullptr; },
       "MapTile: no record under identity 52"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the count of one below belongs to this misuse alone.
    engine::Debug::ClearHistory();
    EXPECT_FALSE(c.misuse()) << c.what;
    ASSERT_EQ(engine::Debug::History().size(), 1u) << c.what;
    EXPECT_NE(engine::Debug::History()[0].find(c.message), std::string::npos) << engine::Debug::History()[0];
    EXPECT_EQ(Components::MapTile.GetListObjID(), idsBefore) << c.what;
    EXPECT_EQ(Components::MapTile.Get(51), held) << c.what;
    EXPECT_EQ(held->number, 3) << c.what;
    EXPECT_EQ(Components::MapTile.pool().FreeCount(), freeBefore) << c.what;
  }
}

TEST_F(ComponentsTest, AddTakesOwnershipOfTheRecordGiven) {
  auto record = std::make_unique<board::Tile>();
  // Kept only to compare addresses; after the move the map owns the record.
  board::Tile* const raw = record.get();
  EXPECT_TRUE(Components::MapTile.Add(61, std::move(record)));
  EXPECT_EQ(Components::MapTile.Get(61), raw);
  EXPECT_EQ(Components::MapTile.GetArrayObjID(), (std::vector<std::int32_t>{61}));
  Components::MapTile.Remove(61);
  EXPECT_EQ(Components::MapTile.AddNew(62), raw) << "a record added from outside is recycled like any other";
}

TEST(ComponentPoolTest, HandsOutFreedRecordsLastInFirstOutThenNewOnes) {
  ComponentPool<board::Empty> pool;
  auto a = pool.Get();
  auto b = pool.Get();
  EXPECT_NE(a, b);
  board::Empty* const rawA = a.get();
  board::Empty* const rawB = b.get();
  pool.Free(std::move(a));
  pool.Free(std::move(b));
  // The record returned here is dropped at the end of the statement without a Free, so it does not
  // go back into the pool. The next Get therefore reaches A, and the free count ends at 0.
  EXPECT_EQ(pool.Get().get(), rawB);
  EXPECT_EQ(pool.Get().get(), rawA);
  EXPECT_EQ(pool.FreeCount(), 0u);
  EXPECT_NE(pool.Get(), nullptr);
}

}  // namespace
