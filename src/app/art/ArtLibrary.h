#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/art/SpriteArt.h"
#include "board/Palette.h"

namespace app::art {

// Every picture of the game by name, drawn by code when asked (the game gets them as
// sprites from SpriteAtlas). The names are stable; scenes and assets/board_data.json
// refer to them.
//
// The board (TileArt.h; 256 pixels per world unit, a face is one unit square):
//   tile_1 .. tile_12      faces by look, for colorNumbers; number n takes look
//                          (n - 1) mod 12 + 1. Blank: the game writes the number.
//   fill_v_1 .. fill_v_12  connector of a vertical pair, for colorFills.
//   fill_h_1 .. fill_h_12  connector of a horizontal pair and of a 2 x 2 block, for
//                          colorFillsV.
//   fill_b_1 .. fill_b_12  a block connector on its own, for a board that wants one.
//   star                   the marker of the highest number, a face-sized overlay.
//   focus_ring             the keyboard's ring round a cell, a face-sized overlay.
// The number colour of each look is TilePalette::TextColor. The board's pictures come in
// either palette under the same names; the interface's are the same in both.
//
// The interface (InterfaceArt.h, IconArt.h; drawn at twice the reference layout, so a
// sliced piece shown at its design size uses UIImage::SetBorderScale(2)):
//   panel                          sliced dark panel
//   button, button_pressed, button_disabled
//                                  sliced gold pill for a panel's main action
//   button_secondary, button_secondary_pressed
//                                  sliced periwinkle pill for the lesser choice
//   round_button, round_button_pressed
//                                  round button under an icon
//   icon_pause, icon_play, icon_restart, icon_sound_on, icon_sound_off, icon_undo,
//   icon_break, icon_star, icon_rate, icon_share, icon_leaderboard, icon_close,
//   icon_video, icon_crown, icon_settings
//                                  white icons, to be tinted
//   countdown_ring                 white ring for the countdown's radial fill
//   overlay                        white, tinted translucent to block input
//   particle                       sparkle of the congratulation effect
//   badge_new_best                 red ribbon behind "new best"
//   ribbon                         violet ribbon behind a panel's title
//   glow                           soft rays behind a celebrated number or star
//   star_coin                      gold coin beside the star count
//   chip                           sliced translucent pill behind a label
//   focus_frame                    sliced ring of the keyboard's focus round a button
//   background                     the backdrop, stretched over the screen
//   board_back                     sliced well behind the board
class ArtLibrary {
 public:
  // All names in a fixed order: tiles and connectors by number, then the rest.
  static const std::vector<std::string>& Names();
  // Logs one line and gives nothing when no sprite has the name.
  static std::optional<SpriteArt> Build(std::string_view name, board::Palette palette = board::Palette::Standard);
  // Every sprite, in the order of Names, drawn on up to four threads at once.
  static std::vector<SpriteArt> BuildAll(board::Palette palette = board::Palette::Standard);
  // Draws every sprite the same way and hands each over as it is done (on the thread
  // that drew it, index the place in Names), so that a caller that keeps only some of
  // each (a size) never holds them all at once.
  static void DrawEach(const std::function<void(std::size_t index, SpriteArt&& art)>& take,
                       board::Palette palette = board::Palette::Standard);
};

}  // namespace app::art
