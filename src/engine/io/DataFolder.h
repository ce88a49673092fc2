#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where the game keeps the player's data: $XDG_DATA_HOME/io.numrise.game, else
// <home>/.local/share/io.numrise.game with the home from $HOME or, where that is not set,
// from the password database; or the folder given with --data-dir. Never the working
// folder: saves there would seem lost when the game is started from another one.
class DataFolder {
 public:
  static constexpr std::string_view kApplicationIdentifier = "io.numrise.game";
  static constexpr std::string_view kPreferenceFileName = "prefs.sqlite";

  // The folder to use instead of the user's data folder (--data-dir); empty clears it.
  static void SetOverride(const std::filesystem::path& folder);

  // The folder, worked out from the override, the environment and the password database;
  // not created. Empty when no home is known at all.
  static std::filesystem::path Path();
  // The same rule over given values, so that it can be checked without touching the
  // environment. XDG_DATA_HOME and the homes count only when absolute, as the XDG rules
  // say of XDG_DATA_HOME.
  static std::filesystem::path Resolve(const std::filesystem::path& override, std::string_view xdgDataHome,
                                       std::string_view home, std::string_view passwordHome);

  // Creates the folder when missing (with its parents); nothing, with one error line in
  // the log, when it cannot be created or no home is known.
  static std::optional<std::filesystem::path> Ensure();

  // Path() / prefs.sqlite; empty when Path() is.
  static std::filesystem::path PreferenceFile();
};

}  // namespace engine
