/*
 * Maps sprite names to the functions that draw them and produces the pictures, one by name or the
 * whole set on several threads. The table is built once, on first use, and is not changed
 * afterwards, which lets the drawing threads read it without a lock. Its order ties the methods
 * together: the index DrawEach passes to its callback is the sprite's position in Names() and in
 * the vector from BuildAll.
 */
#include "app/art/ArtLibrary.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "app/art/IconArt.h"
#include "app/art/InterfaceArt.h"
#include "app/art/TileArt.h"
#include "app/art/TilePalette.h"
#include "engine/core/Debug.h"

namespace app::art {
namespace {

// More threads than this gain little for the few dozen sprites there are.
constexpr unsigned kMaxThreads = 4;

// The board's pictures are drawn in a palette (inPalette); the rest are the same in both.
struct Entry {
  std::string name;
  // MakeEntries fills exactly one of the two functions in each entry. Draw tests inPalette first,
  // so an entry with neither would call an empty function, which throws.
  std::function<SpriteArt()> build;
  // The empty default lets the entries that ignore the palette be written as just a name and a
  // function.
  std::function<SpriteArt(board::Palette)> inPalette = {};

  SpriteArt Draw(board::Palette palette) const { return inPalette ? inPalette(palette) : build(); }
};

std::vector<Entry> MakeEntries() {
  std::vector<Entry> entries;
  // Adds one entry for each number from 1 to kCount, such as tile_1 and tile_2. The inner lambda
  // takes build and n by copy because it is called long after this loop has ended.
  const auto numbered = [&entries](const std::string& prefix, SpriteArt (*build)(int, board::Palette)) {
    for (int n = 1; n <= TilePalette::kCount; ++n) {
      entries.push_back(
          {prefix + std::to_string(n), {}, [build, n](board::Palette palette) { return build(n, palette); }});
    }
  };
  numbered("tile_", &TileArt::Face);
  numbered("fill_v_", &TileArt::VerticalFill);
  numbered("fill_h_", &TileArt::HorizontalFill);
  numbered("fill_b_", &TileArt::BlockFill);
  const std::vector<Entry> single{
      {"star", &TileArt::StarMarker},
      {"panel", &InterfaceArt::Panel},
      {"button", &InterfaceArt::Button},
      {"button_pressed", &InterfaceArt::ButtonPressed},
      {"button_disabled", &InterfaceArt::ButtonDisabled},
      {"button_secondary", &InterfaceArt::ButtonSecondary},
      {"button_secondary_pressed", &InterfaceArt::ButtonSecondaryPressed},
      {"round_button", &InterfaceArt::RoundButton},
      {"round_button_pressed", &InterfaceArt::RoundButtonPressed},
      {"icon_pause", &IconArt::Pause},
      {"icon_play", &IconArt::Play},
      {"icon_restart", &IconArt::Restart},
      {"icon_sound_on", &IconArt::SoundOn},
      {"icon_sound_off", &IconArt::SoundOff},
      {"icon_undo", &IconArt::Undo},
      {"icon_break", &IconArt::Break},
      {"icon_star", &IconArt::Star},
      {"icon_rate", &IconArt::Rate},
      {"icon_share", &IconArt::Share},
      {"icon_leaderboard", &IconArt::LeaderBoard},
      {"icon_close", &IconArt::Close},
      {"icon_video", &IconArt::Video},
      {"icon_crown", &IconArt::Crown},
      {"icon_settings", &IconArt::Settings},
      {"focus_ring", &TileArt::FocusRing},
      {"icon_chart", &IconArt::Chart},
      {"countdown_ring", &InterfaceArt::CountdownRing},
      {"overlay", &InterfaceArt::Overlay},
      {"particle", &InterfaceArt::Particle},
      {"badge_new_best", &InterfaceArt::NewBestBadge},
      {"ribbon", &InterfaceArt::Ribbon},
      {"glow", &InterfaceArt::Glow},
      {"star_coin", &InterfaceArt::StarCoin},
      {"chip", &InterfaceArt::Chip},
      {"focus_frame", &InterfaceArt::FocusFrame},
      {"chart_bar", &InterfaceArt::ChartBar},
      {"chart_dot", &InterfaceArt::ChartDot},
      {"background", &InterfaceArt::Background},
      {"board_back", &InterfaceArt::BoardBack},
  };
  // The single sprites follow the four numbered groups, so tile_1 has index 0, fill_v_1 has index
  // kCount and star has index 4 * kCount. Inserting an entry earlier shifts the indices of those
  // after it.
  entries.insert(entries.end(), single.begin(), single.end());
  return entries;
}

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = MakeEntries();
  return entries;
}

}  // namespace

const std::vector<std::string>& ArtLibrary::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Entry& entry : Entries()) all.push_back(entry.name);
    return all;
  }();
  return names;
}

std::optional<SpriteArt> ArtLibrary::Build(std::string_view name, board::Palette palette) {
  const auto& entries = Entries();
  const auto found = std::find_if(entries.begin(), entries.end(), [name](const Entry& e) { return e.name == name; });
  // An unknown name is logged and answered with nothing, so the caller has to check the result.
  if (found == entries.end()) {
    engine::Debug::LogError("ArtLibrary: no sprite is named \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  return found->Draw(palette);
}

std::vector<SpriteArt> ArtLibrary::BuildAll(board::Palette palette) {
  // Sized before the drawing starts so that each thread moves its picture into a slot of its own;
  // appending from several threads would need a lock and would lose the table's order.
  std::vector<SpriteArt> all(Entries().size());
  DrawEach([&all](std::size_t index, SpriteArt&& art) { all[index] = std::move(art); }, palette);
  return all;
}

// The callback runs on whichever thread drew the sprite, possibly several at once and in no fixed
// order, so it must guard any state its calls share. It must not throw either: an exception that
// leaves a helper thread ends the program.
void ArtLibrary::DrawEach(const std::function<void(std::size_t index, SpriteArt&& art)>& take, board::Palette palette) {
  // Every sprite is drawn on its own from constant data, so the drawing is shared out
  // over a few threads that take the next sprite when they are done; all of them have
  // finished when this returns.
  const auto& entries = Entries();
  // Held until after the joins, so what it points to outlives the drawing on all threads.
  const std::shared_ptr<const void> outlines = TileArt::ShareOutlines();
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each index to one thread only. A thread stops when it draws an
    // index past the end, so the counter finishes above the table's size, which does no harm.
    for (std::size_t i = next++; i < entries.size(); i = next++) take(i, entries[i].Draw(palette));
  };
  // The calling thread draws too, hence the minus one: 8 hardware threads give 3 helpers and 2
  // give 1. hardware_concurrency may answer 0 when it does not know; that is raised to 1 and gives
  // no helpers.
  const unsigned helpers = std::min(std::max(std::thread::hardware_concurrency(), 1u), kMaxThreads) - 1;
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (unsigned t = 0; t < helpers; ++t) {
    // A system that will not start another thread leaves the rest to this one.
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  // Because this thread takes sprites until none are left, the set is completed even with no
  // helper running.
  work();
  // The helpers use next, entries, take and palette by reference, so they must end before this
  // function's locals go; destroying a thread not yet joined would also end the program.
  for (std::thread& thread : threads) thread.join();
}

}  // namespace app::art
