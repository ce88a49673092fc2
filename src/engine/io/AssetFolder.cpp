#include "engine/io/AssetFolder.h"

#include <cstdlib>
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

AssetFolder::Folders Current() {
  std::filesystem::path override = OverrideSlot();
  if (override.empty()) {
    if (const char* fromEnvironment = std::getenv("NUMRISE_ASSETS")) override = fromEnvironment;
  }
  static const std::filesystem::path programFolder = AssetFolder::ProgramFolder();
  return AssetFolder::Resolve(override, programFolder, {NUMRISE_ASSET_DIR, NUMRISE_DATA_DIR});
}

}  // namespace

void AssetFolder::SetOverride(const std::filesystem::path& folder) { OverrideSlot() = folder; }

std::filesystem::path AssetFolder::Configs() { return Current().configs; }

std::filesystem::path AssetFolder::Data() { return Current().data; }

AssetFolder::Folders AssetFolder::Resolve(const std::filesystem::path& override,
                                          const std::filesystem::path& programFolder, const Folders& buildTree) {
  Folders packaged = buildTree;
  if (!programFolder.empty()) {
    const std::filesystem::path installed = programFolder.parent_path() / kInstalledFolder;
    if (HoldsConfiguration(installed)) packaged = {installed, installed};
  }
  if (override.empty()) return packaged;
  return {override, IsFolder(override / "sounds") ? override : packaged.data};
}

std::filesystem::path AssetFolder::ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace engine
