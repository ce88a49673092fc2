#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

// The libc++ of the browser's emscripten has the coroutine library only under
// std::experimental, where its compiler looks for it too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coroutines {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coroutines
#else
#include <experimental/coroutine>
namespace engine::coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coroutines
#endif

namespace engine {

class Behaviour;

// A timed routine: a coroutine that waits a frame, some seconds, or a condition, then
// goes on. Write it as a function returning Routine that co_awaits one of the waits below,
// and start it with Behaviour::StartRoutine, which runs it up to its first wait at once.
// The frame loop resumes waiting routines once per frame, after the per-frame steps.
class Routine {
 public:
  enum class Wait : std::uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, Condition };

  struct promise_type {
    Wait wait = Wait::None;
    std::int64_t frame = 0;               // the frame in which a NextFrame wait began
    double until = 0.0;                   // the time a seconds wait ends
    bool (*test)(const void*) = nullptr;  // a condition wait
    const void* testState = nullptr;

    Routine get_return_object() { return Routine(coroutines::coroutine_handle<promise_type>::from_promise(*this)); }
    coroutines::suspend_always initial_suspend() noexcept { return {}; }
    coroutines::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Coroutine frames come from a recycling allocator, so routines started during play
    // do not touch the heap once their sizes have been seen.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  using Handle = coroutines::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_Handle(h) {}
  Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      m_Handle = std::exchange(o.m_Handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(m_Handle, {}); }

 private:
  void Reset() {
    if (m_Handle) m_Handle.destroy();
    m_Handle = {};
  }
  Handle m_Handle;
};

// co_await NextFrame{}: resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitForSeconds{s}: resume once s seconds of scaled game time have passed.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitForSecondsRealtime{s}: resume once s seconds of real time have passed,
// whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitUntil{[&] { return done; }}: resume in the first frame in which the
// condition holds (it is tested once per frame, from the next frame on).
template <class F>
struct WaitUntil {
  F condition;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::Condition;
    p.test = [](const void* state) { return (*static_cast<const F*>(state))(); };
    p.testState = &condition;
  }
  void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

// Identifies a started routine; stays valid (and reports not running) after it ends.
struct RoutineHandle {
  std::uint32_t id = 0;
  bool operator==(const RoutineHandle&) const = default;
};

// The scheduler of every started routine.
class Routines {
 public:
  static RoutineHandle Start(Behaviour* owner, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAllOwnedBy(const Behaviour* owner);
  static bool IsRunning(RoutineHandle handle);
  // Resumes each routine whose wait is over; once per frame.
  static void Step();
  static std::size_t RunningCount();
  // Ends every routine (between tests, at quit).
  static void Clear();
};

}  // namespace engine
