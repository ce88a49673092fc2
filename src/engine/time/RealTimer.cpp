#include "engine/time/RealTimer.h"

#include <algorithm>

#include "engine/core/FrameTime.h"

namespace engine {
namespace {

// The timers started and not yet seen to end, newest first.
RealTimer* g_First = nullptr;

}  // namespace

RealTimer::~RealTimer() { Unlink(); }

void RealTimer::Start(float seconds) {
  if (!(seconds > 0.0f)) {
    Stop();
    return;
  }
  m_Length = seconds;
  m_Until = FrameTime::unpausedRealtime() + seconds;
  Link();
}

void RealTimer::Stop() {
  m_Until = FrameTime::unpausedRealtime();
  Unlink();
}

bool RealTimer::isRunning() const { return FrameTime::unpausedRealtime() < m_Until; }

float RealTimer::secondsLeft() const {
  return static_cast<float>(std::max(0.0, m_Until - FrameTime::unpausedRealtime()));
}

float RealTimer::fractionLeft() const { return m_Length > 0.0f ? std::min(secondsLeft() / m_Length, 1.0f) : 0.0f; }

bool RealTimer::AnyRunning() {
  if (FrameTime::isApplicationPaused()) return false;
  // A timer seen to have ended leaves the list here, so that the list holds only the
  // few that run.
  for (RealTimer* timer = g_First; timer;) {
    RealTimer* const next = timer->m_Next;
    if (timer->isRunning()) return true;
    timer->Unlink();
    timer = next;
  }
  return false;
}

void RealTimer::Link() {
  if (m_Linked) return;
  m_Previous = nullptr;
  m_Next = g_First;
  if (g_First) g_First->m_Previous = this;
  g_First = this;
  m_Linked = true;
}

void RealTimer::Unlink() {
  if (!m_Linked) return;
  if (m_Previous)
    m_Previous->m_Next = m_Next;
  else
    g_First = m_Next;
  if (m_Next) m_Next->m_Previous = m_Previous;
  m_Previous = m_Next = nullptr;
  m_Linked = false;
}

}  // namespace engine
