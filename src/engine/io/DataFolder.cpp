#include "engine/io/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine {
namespace {

std::filesystem::path& OverrideSlot() {
  static std::filesystem::path folder;
  return folder;
}

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) { OverrideSlot() = folder; }

std::filesystem::path DataFolder::Path() {
  return Resolve(OverrideSlot(), Environment("XDG_DATA_HOME"), Environment("HOME"));
}

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& override, std::string_view xdgDataHome,
                                          std::string_view home) {
  if (!override.empty()) return override;
  const std::filesystem::path xdg(xdgDataHome);
  if (!xdgDataHome.empty() && xdg.is_absolute()) return xdg / kApplicationIdentifier;
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / kApplicationIdentifier;
  return std::filesystem::path(kApplicationIdentifier);
}

std::optional<std::filesystem::path> DataFolder::Ensure() {
  const std::filesystem::path folder = Path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    Debug::LogError("data folder " + folder.string() + " cannot be created: " +
                    (error ? error.message() : std::string("a file of that name is in the way")));
    return std::nullopt;
  }
  return folder;
}

std::filesystem::path DataFolder::PreferenceFile() { return Path() / kPreferenceFileName; }

}  // namespace engine
