#pragma once
#include <memory>
#include <string>

#include "engine/headless/HeadlessClipboard.h"
#include "engine/loop/Platform.h"

namespace engine {

class SoftwareGraphics;

// No window and no display: frames follow a clock that advances 1/60 s per frame, as fast
// as the machine allows, and with nothing left to run the loop sleeps here until a signal
// (or a second) as a resting window does; pictures are drawn only when one is asked for,
// by SDL's software renderer of the processor on a picture in memory. SIGTERM and SIGINT
// are a quit.
class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  bool Init(const Options& options) override;
  void PumpEvents(double waitSeconds) override;
  double Now() override { return m_Now; }
  Graphics* graphics() override;
  void Present() override {}
  void EndFrame(bool presented) override;
  bool headless() const override { return true; }
  const std::string& error() const override { return m_Error; }

  static constexpr double kFrameSeconds = kHeadlessFrameSeconds;

 private:
  std::unique_ptr<SoftwareGraphics> m_Graphics;
  HeadlessClipboard m_Clipboard;
  std::string m_Error;
  double m_Now = 0.0;
};

}  // namespace engine
