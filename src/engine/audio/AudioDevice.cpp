/*
 * Keeps the names of the effects played and the music's state, and leaves the sounding to
 * AudioOutput. The state changes before the output is called and whatever the output manages, so a
 * silent run reports the same names and playing flag as one with sound. Music is not added to the
 * record.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {
namespace {

constexpr std::size_t kRecordLimit = 1024;

bool g_musicPlaying = false;
std::string g_loopName;
// Kept alive by its owner while it plays.
const AudioClip* g_loopClip = nullptr;
std::vector<std::string> g_played;

void Record(const std::string& name) {
  // The 1025th name pushes out the first, so a long session cannot grow the list.
  if (g_played.size() >= kRecordLimit) g_played.erase(g_played.begin());
  g_played.push_back(name);
}

}  // namespace

void AudioDevice::Open(bool headless) {
  Close();
  g_played.clear();
  AudioOutput::Open(headless);
}

void AudioDevice::Close() {
  AudioOutput::Close();
  g_musicPlaying = false;
  g_loopName.clear();
  g_loopClip = nullptr;
}

bool AudioDevice::IsSounding() {
  const AudioOutput::State state = AudioOutput::Now();
  // A sleeping device counts, since the next sound opens it.
  return state == AudioOutput::State::Asleep || state == AudioOutput::State::Open;
}

bool AudioDevice::IsDeviceOpen() { return AudioOutput::Now() == AudioOutput::State::Open; }

bool AudioDevice::Wake() { return AudioOutput::Wake(); }

bool AudioDevice::SoundsNothingThisSession() { return AudioOutput::Now() == AudioOutput::State::Silent; }

void AudioDevice::Update() {
  // Paused music does not keep the device open; ResumeLoop copes with a device that slept
  // meanwhile.
  if (!g_musicPlaying) AudioOutput::SleepIfSilent();
}

void AudioDevice::PlayOneShot(const AudioClip& clip) {
  Record(clip.Name());
  AudioOutput::PlayOneShot(clip);
}

void AudioDevice::PlayLoop(const AudioClip& clip) {
  g_loopName = clip.Name();
  g_loopClip = &clip;
  g_musicPlaying = true;
  AudioOutput::PlayLoop(clip);
}

void AudioDevice::Pause() {
  if (!g_musicPlaying) return;
  g_musicPlaying = false;
  AudioOutput::PauseLoop();
}

void AudioDevice::Resume() {
  // Close clears the clip, so resuming after it does nothing until PlayLoop sets another.
  if (g_musicPlaying || !g_loopClip) return;
  g_musicPlaying = true;
  AudioOutput::ResumeLoop(*g_loopClip);
}

bool AudioDevice::IsPlaying() { return g_musicPlaying; }

const std::string& AudioDevice::LoopClipName() { return g_loopName; }

const AudioClip* AudioDevice::LoopClip() { return g_loopClip; }

const std::vector<std::string>& AudioDevice::PlayedClipNames() { return g_played; }

void AudioDevice::ClearPlayedClipNames() { g_played.clear(); }

}  // namespace engine
