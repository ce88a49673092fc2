#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where the game keeps the player's data: $XDG_DATA_HOME/io.numrise.game, else
// $HOME/.local/share/io.numrise.game, or the folder given with --data-dir.
class DataFolder {
 public:
  static constexpr std::string_view kApplicationIdentifier = "io.numrise.game";
  static constexpr std::string_view kPreferenceFileName = "prefs.sqlite";

  // The folder to use instead of the user's data folder (--data-dir); empty clears it.
  static void SetOverride(const std::filesystem::path& folder);

  // The folder, worked out from the override and the environment; not created.
  static std::filesystem::path Path();
  // The same rule over given values, so that it can be checked without touching the
  // environment. XDG_DATA_HOME counts only when absolute, as the XDG rules say; with
  // neither variable usable the folder is relative to the working folder.
  static std::filesystem::path Resolve(const std::filesystem::path& override, std::string_view xdgDataHome,
                                       std::string_view home);

  // Creates the folder when missing (with its parents); nothing, with one error line in
  // the log, when it cannot be created.
  static std::optional<std::filesystem::path> Ensure();

  // Path() / prefs.sqlite.
  static std::filesystem::path PreferenceFile();
};

}  // namespace engine
