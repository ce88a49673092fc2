#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Samples in the audio device's format (AudioDevice::kFrequency, kChannels, 16-bit
// interleaved), as SDL_mixer converts on the desktop: a linear resampling where the rate
// differs, a mono sound on both sides.
std::vector<std::int16_t> ToDeviceFormat(std::span<const std::int16_t> samples, int channels, int frequency);
// How many frames at the device's rate a sound of that many frames at its own rate becomes.
std::size_t DeviceFrameCount(std::size_t frames, int frequency);

}  // namespace engine
