/*
 * Checks which folders AssetFolder::Resolve picks for configs and data, given an override, the
 * folder the program runs from, the build tree's pair of folders and the build root. Both tests
 * lay out small trees in a temporary folder and compare the two returned paths. The first leaves
 * the override empty and varies the program's folder; the second keeps the program inside the
 * build tree and varies the override.
 */
#include "engine/io/AssetFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

using engine::AssetFolder;

// Where the packaged files are read from, by where the program runs: an installed tree
// beside it wins, the build tree counts only for a program inside it, and any other
// program looks in its own share folder even when nothing is there.
TEST(AssetFolder, TheBuildTreeIsUsedOnlyByAProgramThatRunsFromIt) {
  const testsupport::TempFolder root;
  const std::filesystem::path installed = root / "usr";
  std::filesystem::create_directories(installed / "share" / "games" / "numrise");
  std::filesystem::create_directories(installed / "games");
  std::ofstream(installed / "share" / "games" / "numrise" / "board_data.json") << "{}";
  const std::filesystem::path build = root / "build";
  // The two paths have different parents, so a result that swapped configs and data would fail.
  const AssetFolder::Folders buildTree = {root / "source" / "assets", build / "data"};
  const std::filesystem::path bare = root / "opt" / "numrise";

  struct Case {
    const char* where;
    std::filesystem::path programFolder;
    std::filesystem::path configs, data;
  };
  // The share folder hangs off the parent of the program's folder: "opt/numrise/bin" leads to
  // "opt/numrise/share/games/numrise". "build-other" begins with the same letters as "build", so
  // comparing paths as plain text would take it for the build tree.
  const std::vector<Case> cases = {
      {"installed", installed / "games", installed / "share/games/numrise", installed / "share/games/numrise"},
      {"in the build tree", build / "src", buildTree.configs, buildTree.data},
      {"at the build tree's top", build, buildTree.configs, buildTree.data},
      {"installed without its data", bare / "bin", bare / "share/games/numrise", bare / "share/games/numrise"},
      {"beside the build tree", root / "build-other" / "src", root / "build-other/share/games/numrise",
       root / "build-other/share/games/numrise"},
      {"of unknown place", "", "/usr/share/games/numrise", "/usr/share/games/numrise"},
  };
  for (const Case& c : cases) {
    const AssetFolder::Folders found = AssetFolder::Resolve("", c.programFolder, buildTree, build);
    EXPECT_EQ(found.configs, c.configs) << c.where;
    EXPECT_EQ(found.data, c.data) << c.where;
  }
}

TEST(AssetFolder, AnOverrideTakesItsSoundsOnlyWhenItHasThem) {
  const testsupport::TempFolder root;
  std::filesystem::create_directories(root / "with" / "sounds");
  std::filesystem::create_directories(root / "without");
  const std::filesystem::path build = root / "build";
  const AssetFolder::Folders buildTree = {root / "assets", build / "data"};
  const AssetFolder::Folders with = AssetFolder::Resolve(root / "with", build / "src", buildTree, build);
  EXPECT_EQ(with.configs, root / "with");
  EXPECT_EQ(with.data, root / "with");
  // Without a "sounds" folder the override still supplies the configs, while the data falls back
  // to the build tree, because the program runs from build/src.
  const AssetFolder::Folders without = AssetFolder::Resolve(root / "without", build / "src", buildTree, build);
  EXPECT_EQ(without.configs, root / "without");
  EXPECT_EQ(without.data, build / "data");
}

}  // namespace
