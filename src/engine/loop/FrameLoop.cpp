/*
 * Advances the engine by one frame and, separately, builds its picture, both over one shared
 * state. RunFrame, RunFrameAfterRest and Step differ only in how they set FrameTime, which has to
 * happen before RunSteps reads the delta. Render alternates between two draw lists, so the
 * previous picture is still there to compare with. IsIdle relies on the input flag that RunSteps
 * saved.
 */
#include "engine/loop/FrameLoop.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/ads/AdMediation.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemBrowser.h"
#include "engine/loop/RenderPass.h"
#include "engine/net/WebRequests.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleEffect.h"
#include "engine/time/Clock.h"
#include "engine/time/RealTimer.h"
#include "engine/time/Tween.h"
#include "engine/ui/Announcer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

// A stalled frame (a breakpoint, a suspended laptop) counts as this long at most.
constexpr float kMaxFrameDelta = 0.25f;
// Fixed steps per frame at most, so that a slow frame cannot snowball.
constexpr int kMaxFixedSteps = 8;

struct State {
  double fixedAccumulator = 0.0;
  DrawList lists[2];
  int current = 0;
  bool hadInput = false;
  std::vector<ParticleEffect*> effects;
};

State& S() {
  static State s;
  return s;
}

// Sizes are compared first, which makes the indexing and the byte comparisons below stay in range.
// Vertices are compared as bytes, so 0.0 and -0.0 count as different: that costs one more present
// but misses no change.
bool SameList(const DrawList& a, const DrawList& b) {
  if (!(a.background() == b.background())) return false;
  if (a.vertices().size() != b.vertices().size() || a.indices().size() != b.indices().size() ||
      a.batches().size() != b.batches().size())
    return false;
  // An empty vector may give a null pointer, which memcmp must not receive even for zero bytes.
  if (!a.vertices().empty() &&
      std::memcmp(a.vertices().data(), b.vertices().data(), a.vertices().size() * sizeof(DrawList::Vertex)) != 0)
    return false;
  for (std::size_t i = 0; i < a.batches().size(); ++i) {
    const auto &x = a.batches()[i], &y = b.batches()[i];
    if (x.texture != y.texture || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount || x.clip != y.clip)
      return false;
  }
  if (a.clips() != b.clips()) return false;
  return a.indices().empty() ||
         std::memcmp(a.indices().data(), b.indices().data(), a.indices().size() * sizeof(int)) == 0;
}

void RunSteps() {
  State& s = S();
  // Saved now because Input::BeginFrame at the end of this function opens the next input frame,
  // before IsIdle is asked.
  s.hadInput = Input::HadEventsThisFrame();
  // A press begun in the old scene must not carry over to the new one. Loading before RunStarts
  // lets the new objects start in this same frame.
  if (SceneManager::ProcessPendingLoad()) PointerDispatcher::Reset();
  Lifecycle::RunStarts();

  s.fixedAccumulator += FrameTime::deltaTime();
  const double fixed = FrameTime::fixedDeltaTime();
  int steps = 0;
  while (s.fixedAccumulator >= fixed && steps < kMaxFixedSteps) {
    Lifecycle::RunFixedUpdates();
    s.fixedAccumulator -= fixed;
    ++steps;
  }
  // Time that eight steps could not use up is dropped, not carried over. With a fixed step of 0.02
  // s, a delta of 0.25 s holds twelve steps: eight run and the remaining 0.09 s is discarded.
  // Below the limit the remainder stays for the next frame.
  if (steps == kMaxFixedSteps) s.fixedAccumulator = 0.0;

  // Pointer dispatch needs current rectangles to hit. Render lays out again, since the steps after
  // this may move things.
  Canvas::LayoutAll();
  PointerDispatcher::Dispatch();
  Lifecycle::RunUpdates();

  WebRequests::Poll();
  SystemBrowser::Poll();
  Routines::Step();

  Tweens::Step(FrameTime::deltaTime());
  // Simulating over a copy keeps the loop valid if the list of playing effects changes meanwhile;
  // the vector lives in State to reuse its memory.
  s.effects.assign(ParticleEffect::Playing().begin(), ParticleEffect::Playing().end());
  for (ParticleEffect* fx : s.effects) fx->Simulate(FrameTime::deltaTime());

  // Comes after all the steps, so that objects whose destruction was deferred during the frame
  // last until its work is done.
  Lifecycle::FlushDestroys();
  AudioDevice::Update();
  Input::BeginFrame();
}

}  // namespace

void FrameLoop::RunFrame(double realNow) {
  FrameTime::BeginFrame(realNow, kMaxFrameDelta);
  RunSteps();
}

void FrameLoop::RunFrameAfterRest(double realNow) {
  const int rate = Application::targetFrameRate();
  // A target rate of 30 gives a delta of 1/30 s; zero or a negative rate counts as 60.
  FrameTime::BeginFrameAfterRest(realNow, 1.0f / static_cast<float>(rate > 0 ? rate : 60));
  RunSteps();
}

void FrameLoop::Step(float dt) {
  FrameTime::BeginFrameOf(dt);
  RunSteps();
}

void FrameLoop::StepFrames(int count, float dt) {
  for (int i = 0; i < count; ++i) Step(dt);
}

bool FrameLoop::Render(Graphics* graphics) {
  State& s = S();
  Canvas::LayoutAll();
  const int next = 1 - s.current;
  RenderPass::Build(s.lists[next], graphics);
  const bool changed = !SameList(s.lists[next], s.lists[s.current]);
  // Swaps even when nothing changed. A reference from drawList keeps its contents through the next
  // Render and is overwritten by the one after.
  s.current = next;
  return changed;
}

const DrawList& FrameLoop::drawList() { return S().lists[S().current]; }

Image FrameLoop::Capture(Graphics& graphics) {
  Render(&graphics);
  return graphics.ReadFrame(drawList());
}

bool FrameLoop::IsIdle() {
  return !S().hadInput && Tweens::PlayingCount() == 0 && Routines::RunningCount() == 0 &&
         ParticleEffect::Playing().empty() && WebRequests::RunningCount() == 0 && SystemBrowser::WaitingCount() == 0 &&
         !SceneManager::HasPendingLoad() && !Lifecycle::HasPendingStarts() && !RealTimer::AnyRunning();
}

// Routines and tweens go first, so none is left to act on objects being torn down, and scenes are
// unloaded before the flush that carries out deferred destroys. The two draw lists are not
// cleared: the next Render still compares with the last picture built before the reset.
void FrameLoop::ResetAll() {
  Routines::Clear();
  Tweens::KillAll();
  SceneManager::UnloadAll();
  SceneManager::ClearRegistry();
  AdMediation::Reset();
  SystemBrowser::DropAnswers();
  Lifecycle::FlushDestroys();
  ObjectPool::Clear();
  Lifecycle::Reset();
  PointerDispatcher::Reset();
  Input::BeginFrame();
  Input::ForgetPointers();
  FrameTime::Reset();
  Clock::ClearForTests();
  Application::ResetQuit();
  TextLabel::SetLargeText(false);
  Announcer::ForgetLast();
  S().fixedAccumulator = 0.0;
  S().hadInput = false;
  // Last, so that nothing the teardown above wrote is left over.
  Debug::ClearHistory();
}

}  // namespace engine
