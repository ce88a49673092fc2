// The JSON service's read of the saved board and the progress record, over any text.
// A record that reads must write back to text that reads to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/Game.h"
#include "board/Grid.h"
#include "engine/core/Debug.h"
#include "persistence/GameJson.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/GridJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Debug::SetEcho(false), true);
  (void)quiet;
  static persistence::GeneralJsonModule json;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto grid = json.FromJson<board::Grid<std::int32_t>>(text)) {
    if (json.FromJson<board::Grid<std::int32_t>>(json.ToJson(*grid)) != grid) std::abort();
  }
  if (const auto game = json.FromJson<board::Game>(text)) {
    const std::string again = json.ToJson(*game);
    const auto reread = json.FromJson<board::Game>(again);
    if (!reread || json.ToJson(*reread) != again) std::abort();
  }
  return 0;
}
