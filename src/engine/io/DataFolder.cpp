#include "engine/io/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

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

// The home the system gives the user, for a session started without HOME (a service, a
// cron job, `env -i`).
std::string PasswordHome() {
  std::string buffer(16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return {};
  }
  return found->pw_dir;
}

bool IsAbsolute(std::string_view folder) { return !folder.empty() && std::filesystem::path(folder).is_absolute(); }

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) { OverrideSlot() = folder; }

std::filesystem::path DataFolder::Path() {
  if (!OverrideSlot().empty()) return OverrideSlot();
  const std::string_view xdg = Environment("XDG_DATA_HOME");
  const std::string_view home = Environment("HOME");
  // The password database is read only when the environment names no folder.
  const std::string passwordHome = IsAbsolute(xdg) || IsAbsolute(home) ? std::string() : PasswordHome();
  return Resolve(OverrideSlot(), xdg, home, passwordHome);
}

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& override, std::string_view xdgDataHome,
                                          std::string_view home, std::string_view passwordHome) {
  if (!override.empty()) return override;
  if (IsAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kApplicationIdentifier;
  for (const std::string_view folder : {home, passwordHome}) {
    if (IsAbsolute(folder)) return std::filesystem::path(folder) / ".local" / "share" / kApplicationIdentifier;
  }
  return {};
}

std::optional<std::filesystem::path> DataFolder::Ensure() {
  // The program asks at start and the store again when it first opens: the same trouble
  // is said once, until it changes or the folder is there.
  static std::string said;
  const auto complain = [](const std::string& why) {
    if (why != said) Debug::LogError(why);
    said = why;
    return std::nullopt;
  };
  const std::filesystem::path folder = Path();
  if (folder.empty()) {
    return complain(
        "no data folder: neither XDG_DATA_HOME nor HOME is set and the user has no home folder; the game runs on "
        "memory only, and nothing is saved");
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    return complain("data folder " + folder.string() + " cannot be created: " +
                    (error ? error.message() : std::string("a file of that name is in the way")));
  }
  said.clear();
  return folder;
}

std::filesystem::path DataFolder::PreferenceFile() {
  const std::filesystem::path folder = Path();
  return folder.empty() ? folder : folder / kPreferenceFileName;
}

}  // namespace engine
