#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Where the files packaged with the game are: the configuration a designer edits (board,
// events, sounds, services, ads, store settings) and the data made at build time (the
// synthesised sounds, and a font where one is installed with the game).
//
// An installed game keeps both in <prefix>/share/games/numrise beside its games/ folder
// (/usr/games/numrise reads /usr/share/games/numrise, as Debian keeps games), so it is
// found from the program's own path and runs from any working folder. A program in its
// build tree uses the source tree's assets/ and the build tree's data/; any other program
// looks for its share folder only, so an installed game whose data is missing says so
// instead of playing with a build tree that happens to be on the machine. --assets DIR
// (or NUMRISE_ASSETS) points at another configuration folder; its sounds/ folder, when it
// has one, is used too, else the packaged sounds are.
class AssetFolder {
 public:
  static constexpr std::string_view kInstalledFolder = "share/games/numrise";

  struct Folders {
    std::filesystem::path configs;
    std::filesystem::path data;
  };

  // --assets DIR; empty clears it.
  static void SetOverride(const std::filesystem::path& folder);

  // The configuration folder and the data folder, worked out from the override, the
  // environment and the program's path.
  static std::filesystem::path Configs();
  static std::filesystem::path Data();

  // The same rule over given values. The override wins, then an installed tree above the
  // program's folder (one whose share/games/numrise holds board_data.json), then the build
  // tree when the program's folder lies inside buildRoot; otherwise the installed tree's
  // place, where the files are missing.
  static Folders Resolve(const std::filesystem::path& override, const std::filesystem::path& programFolder,
                         const Folders& buildTree, const std::filesystem::path& buildRoot);

  // The folder of the running program (from /proc/self/exe); empty when it cannot be read.
  static std::filesystem::path ProgramFolder();
};

}  // namespace engine
