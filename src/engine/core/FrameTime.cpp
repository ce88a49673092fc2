#include "engine/core/FrameTime.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  float fixedDelta = 0.02f;
  float scale = 1.0f;
  double time = 0.0;
  double real = 0.0;
  double lastReal = -1.0;
  double unpaused = 0.0;
  bool paused = false;
  // The pause as it was when the last frame began.
  bool pausedAtLastFrame = false;
  std::int64_t frame = 0;
};
State g;

// The time since the last frame counts as the application was when that frame began: a
// pause told in this frame's events came after most of it, a resume ended a pause that
// filled most of it.
void CountUnpaused(double seconds) {
  if (!g.pausedAtLastFrame) g.unpaused += std::max(seconds, 0.0);
  g.pausedAtLastFrame = g.paused;
}

}  // namespace

float FrameTime::deltaTime() { return g.delta; }
float FrameTime::unscaledDeltaTime() { return g.unscaledDelta; }
float FrameTime::fixedDeltaTime() { return g.fixedDelta; }
void FrameTime::SetFixedDeltaTime(float seconds) { g.fixedDelta = std::max(seconds, 0.0001f); }
float FrameTime::timeScale() { return g.scale; }
void FrameTime::SetTimeScale(float scale) { g.scale = std::max(scale, 0.0f); }
double FrameTime::time() { return g.time; }
double FrameTime::realtimeSinceStartup() { return g.real; }
double FrameTime::unpausedRealtime() { return g.unpaused; }
bool FrameTime::isApplicationPaused() { return g.paused; }
void FrameTime::SetApplicationPaused(bool paused) { g.paused = paused; }
std::int64_t FrameTime::frameCount() { return g.frame; }

void FrameTime::BeginFrame(double realNow, float maxDelta) {
  const double raw = g.lastReal < 0.0 ? 0.0 : realNow - g.lastReal;
  CountUnpaused(raw);
  g.lastReal = realNow;
  g.real = realNow;
  // A frame after a long stall (a breakpoint, a suspended laptop) counts as maxDelta so
  // that animations do not jump to their ends.
  g.unscaledDelta = static_cast<float>(std::clamp(raw, 0.0, static_cast<double>(maxDelta)));
  g.delta = g.unscaledDelta * g.scale;
  g.time += g.delta;
  ++g.frame;
}

void FrameTime::BeginFrameAfterRest(double realNow, float frameSeconds) {
  // The rest itself is real time that the player saw pass.
  CountUnpaused(g.lastReal < 0.0 ? 0.0 : realNow - g.lastReal);
  g.lastReal = realNow;
  g.real = realNow;
  g.unscaledDelta = std::max(frameSeconds, 0.0f);
  g.delta = g.unscaledDelta * g.scale;
  g.time += g.delta;
  ++g.frame;
}

void FrameTime::BeginFrameOf(float realSeconds) {
  const double before = g.lastReal < 0.0 ? g.real : g.lastReal;
  CountUnpaused(realSeconds);
  g.lastReal = before + std::max(realSeconds, 0.0f);
  g.real = g.lastReal;
  g.unscaledDelta = std::max(realSeconds, 0.0f);
  g.delta = g.unscaledDelta * g.scale;
  g.time += g.delta;
  ++g.frame;
}

void FrameTime::Reset() { g = State{}; }

}  // namespace engine
