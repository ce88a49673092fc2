#pragma once
#include "ui/ArtController.h"

namespace ui {

// The old art of the end-of-game screens. The game-over screen lays a still copy of the
// final board into a view of its own over the overlay, with the top tile above it; the
// more-stars offer opens over the board under the overlay.
class ArtOldController : public ArtController {
 public:
  // Set by the scene builder.
  engine::GameObject* m_NormalGameOver = nullptr;
  engine::GameObject* m_NewBestGameOver = nullptr;
  engine::GameObject* m_ButtonRestartAtGameOver = nullptr;
  engine::TextLabel* m_TextNumberGameOver = nullptr;

  void LocateController() override;
  void ShowGameOver() override;
  void ShowGetStar() override;
  void HideGetStar() override;
};

}  // namespace ui
