/*
 * Keeps the program's tweens in one store of reusable slots and moves the playing ones on at each
 * Step. A Tween handle finds its slot by index and generation, so a handle whose slot was released
 * since then has no effect. A tween is set up first and then either played or put into a sequence,
 * which from then on applies it and releases it along with itself. When a played tween reaches its
 * total length, its callback runs and its slot is given back. The store has no lock, so all calls
 * belong on one thread.
 */
#include "engine/time/Tween.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// No elapsed time reaches infinity, so Step never completes a tween of this length.
constexpr double kEndless = std::numeric_limits<double>::infinity();

enum class Kind : std::uint8_t { Sequence, Scale, RotateBy, RotateTo, Move, Fade };
// Free slots wait for reuse, Created ones can still be played or join a sequence, Playing ones are
// advanced by Step, and Done ones are running their callback.
enum class State : std::uint8_t { Free, Created, Playing, Done };

// A sequence's hold on one of its tweens: the slot, the start in seconds from the sequence's own
// start, and whether it has been applied at its end.
struct Child {
  std::uint32_t index;
  double start;
  bool finished;
};

// One slot, with the fields of all kinds side by side. The factories set the goal for their kind,
// and Capture fills in the from value at the first application.
struct Data {
  // Raised at each release, so that handles to the slot's former tween stop matching.
  std::uint32_t generation = 1;
  State state = State::Free;
  Kind kind = Kind::Scale;
  Transform* target = nullptr;
  CanvasGroup* group = nullptr;
  Vector3 toVector;
  float toFloat = 0.0f;
  float degrees = 0.0f;
  Quaternion toRotation;
  Vector3 fromVector;
  Quaternion fromRotation;
  float fromFloat = 0.0f;
  bool captured = false;
  float duration = 0.0f;
  double elapsed = 0.0;
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;
  std::uint32_t parent = kNone;
  std::vector<Child> children;
  // Start of the child appended last, which Join gives to the tweens it adds.
  double lastInsert = 0.0;
};

// Slots are referred to by index, not by pointer, because items moves its elements when it grows.
struct Store {
  std::vector<Data> items;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> playing;
  Store() {
    items.reserve(256);
    playing.reserve(256);
  }
};

Store& S() {
  static Store s;
  return s;
}

Data* Resolve(std::uint32_t index, std::uint32_t generation) {
  Store& s = S();
  if (index >= s.items.size()) return nullptr;
  Data& d = s.items[index];
  if (d.state == State::Free || d.generation != generation) return nullptr;
  return &d;
}

// Takes a released slot if there is one. Otherwise items grows, which can invalidate any Data
// reference held across the call.
std::uint32_t Allocate(Kind kind) {
  Store& s = S();
  std::uint32_t index;
  if (!s.freeSlots.empty()) {
    index = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.items.size());
    s.items.emplace_back();
  }
  Data& d = s.items[index];
  d.state = State::Created;
  d.kind = kind;
  d.target = nullptr;
  d.group = nullptr;
  d.captured = false;
  d.elapsed = 0.0;
  d.ease = kDefaultEase;
  d.loops = 1;
  d.loopType = LoopType::Restart;
  d.onComplete = nullptr;
  d.parent = kNone;
  d.children.clear();
  d.lastInsert = 0.0;
  d.duration = 0.0f;
  return index;
}

// Takes the children along, however deeply sequences are nested; their handles go stale as well.
void Release(std::uint32_t index) {
  Store& s = S();
  Data& d = s.items[index];
  if (d.state == State::Free) return;
  for (const Child& c : d.children) Release(c.index);
  d.state = State::Free;
  ++d.generation;
  d.onComplete = nullptr;
  d.children.clear();
  s.freeSlots.push_back(index);
}

double TotalDuration(const Data& d);

// The latest end among the children, not the sum, since joined children overlap: two that start at
// 0 and last 2 and 3 seconds give 3.
double SequenceLength(const Data& d) {
  double length = 0.0;
  for (const Child& c : d.children) length = std::max(length, c.start + TotalDuration(S().items[c.index]));
  return length;
}

double LoopLength(const Data& d) { return d.kind == Kind::Sequence ? SequenceLength(d) : d.duration; }

bool Endless(const Data& d) { return d.loops < 0 || d.loops >= Tween::kLoopsForever; }

// Counts all loops, with a loop count of 0 taken as one: 0.5 seconds and 3 loops give 1.5. An
// endless tween without length counts as 0, so it ends at its first step instead of running for
// ever.
double TotalDuration(const Data& d) {
  const double one = LoopLength(d);
  if (Endless(d)) return one > 0.0 ? kEndless : 0.0;
  return one * std::max(d.loops, 1);
}

// Reads the starting value once, at the first application and not when the tween is made, so a
// tween later in a sequence starts from where the earlier ones left its target.
void Capture(Data& d) {
  if (d.captured) return;
  d.captured = true;
  switch (d.kind) {
    case Kind::Scale:
      if (d.target) d.fromVector = d.target->localScale();
      break;
    case Kind::RotateBy:
      if (d.target) d.fromRotation = d.target->localRotation();
      break;
    case Kind::RotateTo:
      if (d.target) d.fromRotation = d.target->rotation();
      break;
    case Kind::Move:
      if (d.target) d.fromVector = d.target->position();
      break;
    case Kind::Fade:
      if (d.group) d.fromFloat = d.group->alpha();
      break;
    case Kind::Sequence:
      break;
  }
}

// At full progress the goal itself is set instead of an interpolated value, so no rounding error
// stays behind.
void ApplyLeaf(Data& d, float progress) {
  const float e = Evaluate(d.ease, progress);
  switch (d.kind) {
    case Kind::Scale:
      if (d.target) d.target->SetLocalScale(progress >= 1.0f ? d.toVector : Vector3::Lerp(d.fromVector, d.toVector, e));
      break;
    case Kind::RotateBy: {
      if (!d.target) break;
      const float turned = d.degrees * e;
      // A whole number of turns ends exactly where it began.
      const bool wholeTurns = progress >= 1.0f && std::fmod(std::fabs(d.degrees), 360.0f) == 0.0f;
      d.target->SetLocalRotation(wholeTurns ? d.fromRotation : d.fromRotation * Quaternion::AngleZ(turned));
      break;
    }
    case Kind::RotateTo:
      if (d.target)
        d.target->SetRotation(progress >= 1.0f ? d.toRotation : Quaternion::Slerp(d.fromRotation, d.toRotation, e));
      break;
    case Kind::Move:
      if (d.target) d.target->SetPosition(progress >= 1.0f ? d.toVector : Vector3::Lerp(d.fromVector, d.toVector, e));
      break;
    case Kind::Fade:
      if (d.group) d.group->SetAlpha(progress >= 1.0f ? d.toFloat : d.fromFloat + (d.toFloat - d.fromFloat) * e);
      break;
    case Kind::Sequence:
      break;
  }
}

void ApplyAt(Data& d, double local);

// Applies the children in the order they were added. With two appended tweens of 1 second each and
// a step from 0.9 to 1.1, the first is put at its end and then the second captures its start and
// is applied at 0.1.
void ApplySequenceAt(Data& d, double local) {
  for (Child& c : d.children) {
    // An ended child is left alone, or it would keep overwriting what a later child does to the
    // same target.
    if (c.finished) continue;
    const double childLocal = local - c.start;
    if (childLocal < 0.0) continue;
    Data& child = S().items[c.index];
    ApplyAt(child, childLocal);
    if (childLocal >= TotalDuration(child)) c.finished = true;
  }
}

// Applies the tween at local seconds since its start, loops included.
void ApplyAt(Data& d, double local) {
  Capture(d);
  const double one = LoopLength(d);
  if (d.kind == Kind::Sequence) {
    ApplySequenceAt(d, local);
    return;
  }
  // Without a length there is nothing to divide by, so the tween goes straight to its end.
  if (one <= 0.0) {
    ApplyLeaf(d, 1.0f);
    return;
  }
  const double total = TotalDuration(d);
  double loopIndex;
  double frac;
  // At the end the last loop is held at full progress; the division below would give the start of
  // one loop more.
  if (local >= total) {
    loopIndex = std::max(d.loops, 1) - 1;
    frac = 1.0;
  } else {
    // With loops of 0.5 seconds, 1.2 seconds fall in loop 2 at (1.2 - 1.0) / 0.5 = 0.4.
    loopIndex = std::floor(local / one);
    frac = (local - loopIndex * one) / one;
  }
  // Loops count from 0 and the odd ones run backwards, so a Yoyo tween of two loops ends where it
  // began.
  const bool backwards = d.loopType == LoopType::Yoyo && std::fmod(loopIndex, 2.0) == 1.0;
  if (backwards) frac = 1.0 - frac;
  ApplyLeaf(d, static_cast<float>(frac));
}

void Complete(std::uint32_t index) {
  Data& d = S().items[index];
  const std::uint32_t generation = d.generation;
  // Done is set before the callback runs, so that a Kill of this tween from inside it returns
  // without doing anything.
  d.state = State::Done;
  // Moved out of the slot, because the callback may start new tweens and so make items move while
  // it runs.
  std::function<void()> callback = std::move(d.onComplete);
  d.onComplete = nullptr;
  if (callback) callback();
  // The callback may have killed and reused the slot; release only what is still ours.
  Data& after = S().items[index];
  if (after.generation == generation && after.state == State::Done) Release(index);
}

// A fresh tween of one kind and length; aim sets what it tweens and to where.
template <class Aim>
std::uint32_t NewLeaf(Kind kind, float duration, Aim aim) {
  const std::uint32_t index = Allocate(kind);
  Data& d = S().items[index];
  aim(d);
  d.duration = duration;
  return index;
}

}  // namespace

// The target is held by plain pointer and not owned: it has to outlive the tween, or the tween has
// to be killed first. With a null target the time still runs and the callback still comes. The
// same holds for the other kinds.
Tween Tween::Scale(Transform* target, const Vector3& scale, float duration) {
  return Adopt(NewLeaf(Kind::Scale, duration, [&](Data& d) {
    d.target = target;
    d.toVector = scale;
  }));
}

Tween Tween::RotateBy(Transform* target, float degrees, float duration) {
  return Adopt(NewLeaf(Kind::RotateBy, duration, [&](Data& d) {
    d.target = target;
    d.degrees = degrees;
  }));
}

Tween Tween::RotateTo(Transform* target, const Vector3& eulerDegrees, float duration) {
  return Adopt(NewLeaf(Kind::RotateTo, duration, [&](Data& d) {
    d.target = target;
    // Converted once here; the turn then goes by Slerp between two orientations, not angle by
    // angle.
    d.toRotation = Quaternion::Euler(eulerDegrees);
  }));
}

Tween Tween::Move(Transform* target, const Vector3& position, float duration) {
  return Adopt(NewLeaf(Kind::Move, duration, [&](Data& d) {
    d.target = target;
    d.toVector = position;
  }));
}

Tween Tween::Fade(CanvasGroup* target, float alpha, float duration) {
  return Adopt(NewLeaf(Kind::Fade, duration, [&](Data& d) {
    d.group = target;
    d.toFloat = alpha;
  }));
}

Tween Tween::Sequence() { return Adopt(Allocate(Kind::Sequence)); }

// Makes a handle with the slot's present generation, so it is meant for a slot that was just
// allocated.
Tween Tween::Adopt(std::uint32_t index) {
  Tween t;
  t.m_Index = index;
  t.m_Generation = S().items[index].generation;
  return t;
}

// Starts the tween where the sequence ends so far: after children of 1 and 0.5 seconds it starts
// at 1.5. A tween that is stale, playing or already in a sequence is refused, and the sequence
// stays as it was.
Tween& Tween::Append(Tween tween) {
  Data* d = Resolve(m_Index, m_Generation);
  Data* c = Resolve(tween.m_Index, tween.m_Generation);
  if (!d || !c || d->kind != Kind::Sequence || c->parent != kNone || c->state != State::Created) return *this;
  const double start = SequenceLength(*d);
  c->parent = m_Index;
  d->children.push_back({tween.m_Index, start, false});
  d->lastInsert = start;
  return *this;
}

// Starts the tween together with the one appended last, or at 0 when none was. lastInsert stays
// put, so several joined in a row share that start.
Tween& Tween::Join(Tween tween) {
  Data* d = Resolve(m_Index, m_Generation);
  Data* c = Resolve(tween.m_Index, tween.m_Generation);
  if (!d || !c || d->kind != Kind::Sequence || c->parent != kNone || c->state != State::Created) return *this;
  c->parent = m_Index;
  d->children.push_back({tween.m_Index, d->lastInsert, false});
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (Data* d = Resolve(m_Index, m_Generation)) d->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Data* d = Resolve(m_Index, m_Generation)) {
    d->loops = loops;
    d->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (Data* d = Resolve(m_Index, m_Generation)) d->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::Play() {
  Data* d = Resolve(m_Index, m_Generation);
  // A child is refused, since its sequence drives it.
  if (!d || d->state != State::Created || d->parent != kNone) return *this;
  d->state = State::Playing;
  S().playing.push_back(m_Index);
  return *this;
}

bool Tween::IsPlaying() const {
  const Data* d = Resolve(m_Index, m_Generation);
  if (!d) return false;
  // A child is never set to Playing itself, so its parent's state answers for it.
  if (d->parent != kNone) {
    const Data& p = S().items[d->parent];
    return p.state == State::Playing;
  }
  return d->state == State::Playing;
}

bool Tween::IsActive() const { return Resolve(m_Index, m_Generation) != nullptr; }

// Stops a tween that is not part of a sequence. With complete it is first put at its end and its
// callback runs; without, its target stays as it is and no callback comes.
void Tween::Kill(bool complete) {
  Data* d = Resolve(m_Index, m_Generation);
  if (!d || d->parent != kNone || d->state == State::Done) return;
  if (complete) {
    const double total = TotalDuration(*d);
    // An endless tween has no end to be put at, but its callback still runs.
    if (std::isfinite(total)) ApplyAt(*d, total);
    Complete(m_Index);
    return;
  }
  Release(m_Index);
}

void Tweens::Step(float deltaTime) {
  Store& s = S();
  // Entries that callbacks add to the list lie past this count and wait for the next Step.
  const std::size_t count = s.playing.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = s.playing[i];
    Data& d = s.items[index];
    if (d.state != State::Playing) continue;
    d.elapsed += deltaTime;
    ApplyAt(d, d.elapsed);
    if (d.elapsed >= TotalDuration(s.items[index])) Complete(index);
  }
  std::size_t out = 0;
  for (std::size_t i = 0; i < s.playing.size(); ++i) {
    const std::uint32_t index = s.playing[i];
    if (s.items[index].state == State::Playing) s.playing[out++] = index;
  }
  s.playing.resize(out);
}

std::size_t Tweens::PlayingCount() {
  std::size_t n = 0;
  for (std::uint32_t index : S().playing)
    if (S().items[index].state == State::Playing) ++n;
  return n;
}

// Releases the playing tweens with their children, without callbacks and without moving targets to
// their goals. Tweens made but not yet played keep their slots.
void Tweens::KillAll() {
  Store& s = S();
  for (std::uint32_t index : s.playing)
    if (s.items[index].state == State::Playing) Release(index);
  s.playing.clear();
}

}  // namespace engine
