/*
 * Runs timed routines from one list of entries, each owning a suspended coroutine frame. Start
 * resumes a routine up to its first wait; the awaiters note in its promise what it waits for, and
 * Step resumes those whose wait is over. A stopped or finished entry loses its frame at once, or
 * after the current resume returns, but keeps its place until Step compacts the list.
 */
#include "engine/core/Routine.h"

#include <cstdlib>
#include <exception>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FrameTime.h"

namespace engine {
namespace {

// Free lists of coroutine frames by size class (64-byte steps up to 2 KiB).
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 32;

struct FreeNode {
  FreeNode* next;
};
FreeNode* g_free[kClasses] = {};

struct Entry {
  Routine::Handle handle;
  Behaviour* owner = nullptr;
  std::uint32_t id = 0;
  bool stopped = false;
  bool running = false;  // being resumed right now
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries = [] {
    std::vector<Entry> v;
    v.reserve(256);
    return v;
  }();
  return entries;
}
std::uint32_t g_nextId = 0;

bool IsReady(const Routine::promise_type& p) {
  switch (p.wait) {
    case Routine::Wait::None:
      return true;
    case Routine::Wait::NextFrame:
      // Strictly later, so a wait begun in frame 10 is not over until frame 11.
      return FrameTime::frameCount() > p.frame;
    case Routine::Wait::ScaledSeconds:
      return FrameTime::time() >= p.until;
    case Routine::Wait::RealSeconds:
      return FrameTime::realtimeSinceStartup() >= p.until;
    case Routine::Wait::Condition:
      return p.test(p.testState);
  }
  return true;
}

// Resumes the routine at index i once; true when it has finished.
bool Resume(std::size_t i) {
  Routine::Handle h = Entries()[i].handle;
  // Indexed afresh each time, because the resumed code may start routines and so reallocate the
  // list. While the flag is set, Stop only marks the entry, as destroying a coroutine that is
  // executing is undefined.
  Entries()[i].running = true;
  h.promise().wait = Routine::Wait::None;
  h.resume();
  Entries()[i].running = false;
  return h.done();
}

void Finish(Entry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.stopped = true;
}

void Compact() {
  auto& v = Entries();
  std::size_t out = 0;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].handle) v[out++] = v[i];
  v.resize(out);
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  Debug::LogError("a timed routine failed");
  std::terminate();
}

void* Routine::promise_type::operator new(std::size_t size) {
  // Rounds up: 100 bytes fall in class 2, a 128-byte block. Above 1984 bytes the class is 32 or
  // more and the lists are bypassed.
  const std::size_t cls = (size + kClassSize - 1) / kClassSize;
  if (cls < kClasses && g_free[cls]) {
    FreeNode* n = g_free[cls];
    g_free[cls] = n->next;
    return n;
  }
  // The whole class size is allocated, so that a later frame of the same class fits the block.
  const std::size_t bytes = cls < kClasses ? cls * kClassSize : size;
  void* p = std::malloc(bytes);
  if (!p) std::terminate();
  return p;
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
  const std::size_t cls = (size + kClassSize - 1) / kClassSize;
  if (cls < kClasses) {
    auto* n = static_cast<FreeNode*>(p);
    n->next = g_free[cls];
    g_free[cls] = n;
    return;
  }
  std::free(p);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::Wait::NextFrame;
  h.promise().frame = FrameTime::frameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::Wait::ScaledSeconds;
  h.promise().until = FrameTime::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::Wait::RealSeconds;
  h.promise().until = FrameTime::realtimeSinceStartup() + seconds;
}

RoutineHandle Routines::Start(Behaviour* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const std::uint32_t id = ++g_nextId;
  auto& v = Entries();
  v.push_back({h, owner, id, false, false});
  const std::size_t index = v.size() - 1;
  const bool done = Resume(index);
  // The routine may have started others, so find it again by identity.
  for (auto& e : Entries()) {
    if (e.id != id) continue;
    // A routine that stopped itself during its first run was only marked, so its frame is freed
    // here.
    if (done || e.stopped) Finish(e);
    break;
  }
  return {id};
}

void Routines::Stop(RoutineHandle handle) {
  for (auto& e : Entries()) {
    if (e.id != handle.id || !e.handle) continue;
    e.stopped = true;
    if (!e.running) Finish(e);
    return;
  }
}

void Routines::StopAllOwnedBy(const Behaviour* owner) {
  for (auto& e : Entries()) {
    if (e.owner != owner || !e.handle) continue;
    e.stopped = true;
    if (!e.running) Finish(e);
  }
}

bool Routines::IsRunning(RoutineHandle handle) {
  if (handle.id == 0) return false;
  for (const auto& e : Entries())
    if (e.id == handle.id) return e.handle && !e.stopped;
  return false;
}

void Routines::Step() {
  // Routines started during this pass lie beyond count; they already ran to their first wait and
  // are first tested in the next Step.
  const std::size_t count = Entries().size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = Entries()[i];
    if (!e.handle || e.stopped) continue;
    if (!IsReady(e.handle.promise())) continue;
    const bool done = Resume(i);
    // The earlier reference may dangle after Resume, so the entry is looked up again; its index
    // still holds, since Stop and Finish leave entries in place.
    Entry& after = Entries()[i];
    if (done || after.stopped) Finish(after);
  }
  Compact();
}

std::size_t Routines::RunningCount() {
  std::size_t n = 0;
  for (const auto& e : Entries())
    if (e.handle && !e.stopped) ++n;
  return n;
}

void Routines::Clear() {
  for (auto& e : Entries()) Finish(e);
  Entries().clear();
}

}  // namespace engine
