/*
 * Converts 16-bit samples to the device's rate and channel count by linear interpolation. The
 * frame count is a function of its own, so a length worked out without any samples agrees with
 * what the conversion yields.
 */
#include "engine/audio/web/DeviceFormat.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

std::size_t DeviceFrameCount(std::size_t frames, int frequency) {
  if (frames == 0 || frequency <= 0) return 0;
  if (frequency == AudioDevice::kFrequency) return frames;
  const double step = static_cast<double>(frequency) / AudioDevice::kFrequency;
  // The fraction is dropped: 100 frames at half the device's rate give a step of 0.5 and so 200
  // frames.
  return static_cast<std::size_t>(static_cast<double>(frames) / step);
}

std::vector<std::int16_t> ToDeviceFormat(std::span<const std::int16_t> samples, int channels, int frequency) {
  if (channels < 1 || frequency <= 0) return {};
  if (channels == AudioDevice::kChannels && frequency == AudioDevice::kFrequency)
    return {samples.begin(), samples.end()};
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  const double step = static_cast<double>(frequency) / AudioDevice::kFrequency;
  const std::size_t outFrames = DeviceFrameCount(frames, frequency);
  std::vector<std::int16_t> out(outFrames * AudioDevice::kChannels);
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double at = static_cast<double>(f) * step;
    const std::size_t i = static_cast<std::size_t>(at);
    // The last frame has no successor and is blended with itself, which keeps the read inside
    // samples.
    const std::size_t j = i + 1 < frames ? i + 1 : i;
    // With a step of 0.5, output frame 3 lies at 1.5: halfway between input frames 1 and 2.
    const double t = at - static_cast<double>(i);
    for (int c = 0; c < AudioDevice::kChannels; ++c) {
      const int source = c < channels ? c : 0;
      const double a = samples[i * channels + source];
      const double b = samples[j * channels + source];
      out[f * AudioDevice::kChannels + c] = static_cast<std::int16_t>(a + (b - a) * t);
    }
  }
  return out;
}

}  // namespace engine
