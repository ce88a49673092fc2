#pragma once
#include "engine/time/Tween.h"
#include "ui/ArtController.h"

namespace engine {
class Transform;
}

namespace ui {

// The new art of the end-of-game screens. The game-over screen frames the live final
// board with the top tile and the best number; the more-stars offer takes the whole
// screen, with a star that rocks while the offer is open.
class ArtNewController : public ArtController {
 public:
  // Set by the scene builder.
  engine::TextLabel* m_Score = nullptr;
  engine::TextLabel* m_Best = nullptr;
  engine::GameObject* m_NormalLabel = nullptr;
  engine::GameObject* m_BestLabel = nullptr;
  engine::GameObject* m_ButtonRestartGameOver = nullptr;
  engine::Transform* m_StarTrans = nullptr;

  void LocateController() override;
  void ShowGameOver() override;
  void ShowGetStar() override;
  void HideGetStar() override;

  bool isStarRocking() const { return m_StarTween.IsPlaying(); }

 private:
  engine::Tween m_StarTween;
};

}  // namespace ui
