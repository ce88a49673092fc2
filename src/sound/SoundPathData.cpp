/*
 * Reads the JSON file of sound names into a SoundPathData, accepting it only as a whole. Load
 * checks the text, the JSON object and then each field in turn, and the first failure fills error
 * and returns null, so a caller never gets a half-filled record.
 */
#include "sound/SoundPathData.h"

#include <filesystem>
#include <utility>

#include "engine/io/AssetFolder.h"
#include "engine/io/Json.h"
#include "engine/io/TextFile.h"

namespace sound {
namespace {

// The files are looked up under the packaged data folder; a name that could reach outside
// it (an absolute path, a ".." part) would have the decoder read any file of the machine.
bool StaysInsideTheDataFolder(const std::string& name) {
  const std::filesystem::path relative(name);
  // The three tests differ on Windows: "C:a.ogg" has a root name and "/a.ogg" a root directory,
  // yet neither counts as absolute there.
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return false;
  // Parts are compared whole: "fx/../a.ogg" is refused, while "a..b.ogg" passes.
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

std::string SoundPathData::PackagedPath() { return (engine::AssetFolder::Configs() / "sound_paths.json").string(); }

std::unique_ptr<SoundPathData> SoundPathData::Load(const std::string& path, std::string& error) {
  const auto text = engine::TextFile::Read(path, error);
  if (!text) return nullptr;
  const auto json = engine::JsonParse(*text);
  if (!json || !json->is_object()) {
    error = path + ": not a JSON object";
    return nullptr;
  }
  auto data = std::make_unique<SoundPathData>();
  // Pairs each JSON key with the member it fills. A new sound needs a row here, or its member
  // stays empty; keys in the file without a row are ignored.
  const std::pair<const char*, std::string*> fields[] = {
      {"button", &data->button},         {"wrong", &data->wrong},         {"merge", &data->merge},
      {"skillBreak", &data->skillBreak}, {"skillUndo", &data->skillUndo}, {"gameOver", &data->gameOver},
  };
  for (const auto& [name, target] : fields) {
    const auto it = json->find(name);
    // The order matters: the iterator is read only once it is known not to be the end, and the
    // text only once the value is known to be a string.
    if (it == json->end() || !it->is_string() || it->get<std::string>().empty()) {
      error = path + ": field \"" + name + "\" must be a file name";
      return nullptr;
    }
    if (!StaysInsideTheDataFolder(it->get<std::string>())) {
      error = path + ": field \"" + name + "\" must name a file inside the data folder (no absolute path, no \"..\")";
      return nullptr;
    }
    *target = it->get<std::string>();
  }
  return data;
}

}  // namespace sound
