#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Vector3.h"
#include "engine/time/Ease.h"

namespace engine {

class Transform;
class CanvasGroup;

enum class LoopType { Restart, Yoyo };

// A handle to one tween or sequence held by the tween system. Handles stay safe to use
// after the tween has ended or been killed: they then report not playing and do nothing.
// Tweens advance once per frame on scaled time, after the timed routines.
class Tween {
 public:
  // A loop count that never runs out; so does any count above it or below zero.
  static constexpr int kLoopsForever = 1000000;

  Tween() = default;

  // A scale tween of target to scale.
  static Tween Scale(Transform* target, const Vector3& scale, float duration);
  // Turns target by degrees about its local z axis, added to the rotation it has when
  // the tween starts (360 is one full turn that ends where it began).
  static Tween RotateBy(Transform* target, float degrees, float duration);
  // Turns target to the absolute world rotation of these Euler angles, the shorter way.
  static Tween RotateTo(Transform* target, const Vector3& eulerDegrees, float duration);
  // Moves target to a world position.
  static Tween Move(Transform* target, const Vector3& position, float duration);
  // Fades a canvas group's alpha.
  static Tween Fade(CanvasGroup* target, float alpha, float duration);
  // An empty sequence: Append puts a tween after everything so far, Join starts one
  // together with the last appended (or joined) tween.
  static Tween Sequence();

  Tween& Append(Tween tween);
  Tween& Join(Tween tween);
  Tween& SetEase(Ease ease);
  // loops < 0 or from kLoopsForever up: endless.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> callback);
  Tween& Play();
  bool IsPlaying() const;
  bool IsActive() const;
  // Ends the tween where it is; with complete, it first jumps to its end and its
  // completion callback runs.
  void Kill(bool complete = false);

  bool operator==(const Tween&) const = default;

 private:
  friend class Tweens;
  // The handle of the tween in that slot, as it is now.
  static Tween Adopt(std::uint32_t index);

  std::uint32_t m_Index = 0xFFFFFFFFu;
  std::uint32_t m_Generation = 0;
};

// The tween system: pooled storage and the per-frame step.
class Tweens {
 public:
  static void Step(float deltaTime);
  static std::size_t PlayingCount();
  static void KillAll();
};

}  // namespace engine
