#pragma once

namespace engine {
struct Sprite;
}

namespace board {

// The three pictures of one number's look. Declared with the board configuration; the
// game does not read it yet.
struct NumberColor {
  const engine::Sprite* border = nullptr;
  const engine::Sprite* fill = nullptr;
  const engine::Sprite* fillB = nullptr;
};

}  // namespace board
