#include "sound/SoundPathData.h"

#include <utility>

#include "engine/Json.h"
#include "engine/TextFile.h"

namespace sound {

std::string SoundPathData::PackagedPath() { return std::string(NUMRISE_ASSET_DIR) + "/sound_paths.json"; }

std::unique_ptr<SoundPathData> SoundPathData::Load(const std::string& path, std::string& error) {
  const auto text = engine::TextFile::Read(path, error);
  if (!text) return nullptr;
  const auto json = engine::JsonParse(*text);
  if (!json || !json->is_object()) {
    error = path + ": not a JSON object";
    return nullptr;
  }
  auto data = std::make_unique<SoundPathData>();
  const std::pair<const char*, std::string*> fields[] = {
      {"button", &data->button},         {"wrong", &data->wrong},         {"merge", &data->merge},
      {"skillBreak", &data->skillBreak}, {"skillUndo", &data->skillUndo}, {"gameOver", &data->gameOver},
  };
  for (const auto& [name, target] : fields) {
    const auto it = json->find(name);
    if (it == json->end() || !it->is_string() || it->get<std::string>().empty()) {
      error = path + ": field \"" + name + "\" must be a file name";
      return nullptr;
    }
    *target = it->get<std::string>();
  }
  return data;
}

}  // namespace sound
