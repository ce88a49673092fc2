#include "engine/io/AssetFolder.h"

#include <cstdlib>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path& OverrideSlot() {
  static std::filesystem::path folder;
  return folder;
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool HoldsConfiguration(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "board_data.json", error);
}

// Whether folder is root or lies below it, by whole names ("build" holds "build/src", not
// "build-other").
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& root) {
  if (folder.empty() || root.empty()) return false;
  const std::filesystem::path a = folder.lexically_normal();
  const std::filesystem::path b = root.lexically_normal();
  auto inner = a.begin();
  for (auto outer = b.begin(); outer != b.end(); ++outer, ++inner) {
    if (outer->empty() && std::next(outer) == b.end()) break;  // a trailing separator
    if (inner == a.end() || *inner != *outer) return false;
  }
  return true;
}

AssetFolder::Folders Current() {
  std::filesystem::path override = OverrideSlot();
  if (override.empty()) {
    if (const char* fromEnvironment = std::getenv("NUMRISE_ASSETS")) override = fromEnvironment;
  }
  // The program's own path is resolved through links, so the build tree is too.
  static const std::filesystem::path buildRoot = [] {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(NUMRISE_BUILD_DIR, error);
    return error ? std::filesystem::path(NUMRISE_BUILD_DIR) : root;
  }();
#ifdef __EMSCRIPTEN__
  // The page's files are packed into its file system where the build put them: the page
  // always runs from its build tree.
  static const std::filesystem::path programFolder = buildRoot;
#else
  static const std::filesystem::path programFolder = AssetFolder::ProgramFolder();
#endif
  return AssetFolder::Resolve(override, programFolder, {NUMRISE_ASSET_DIR, NUMRISE_DATA_DIR}, buildRoot);
}

}  // namespace

void AssetFolder::SetOverride(const std::filesystem::path& folder) { OverrideSlot() = folder; }

std::filesystem::path AssetFolder::Configs() { return Current().configs; }

std::filesystem::path AssetFolder::Data() { return Current().data; }

AssetFolder::Folders AssetFolder::Resolve(const std::filesystem::path& override,
                                          const std::filesystem::path& programFolder, const Folders& buildTree,
                                          const std::filesystem::path& buildRoot) {
  // A program whose own path cannot be read looks where the package puts the data, never
  // in the working folder.
  const std::filesystem::path prefix =
      programFolder.empty() ? std::filesystem::path("/usr") : programFolder.parent_path();
  const std::filesystem::path installed = prefix / kInstalledFolder;
  Folders packaged = {installed, installed};
  if (!HoldsConfiguration(installed) && IsInside(programFolder, buildRoot)) packaged = buildTree;
  if (override.empty()) return packaged;
  return {override, IsFolder(override / "sounds") ? override : packaged.data};
}

std::filesystem::path AssetFolder::ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace engine
