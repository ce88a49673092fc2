#pragma once
#include <chrono>
#include <thread>

#include "engine/core/Routine.h"
#include "engine/net/WebRequests.h"

namespace testsupport {

// Plays the frame-loop steps that web services depend on (request polling, then the
// routines) about once a millisecond until done() holds or the limit passes. Returns the
// number of frames played.
template <class Done>
int PumpFramesUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int frames = 0;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    engine::WebRequests::Poll();
    engine::Routines::Step();
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return frames;
}

}  // namespace testsupport
