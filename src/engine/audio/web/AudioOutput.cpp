// The browser's sound output: OpenAL as emscripten provides it, on the Web Audio API. A
// page may not sound before the player has touched it, so the device opens at the first
// tap or key, inside that event (where the browser lets audio start); until then plays
// are recorded and silent, and the music set by then starts with the device.
//
// A streamed clip (the music loop) is decoded from its file by the device, a few
// milliseconds at a time between the page's frames, beginning once the first frame is
// shown: its 3.4 MB of samples cost the start nothing, and the music starts when they
// are whole.
#include "engine/audio/AudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/web/VorbisStream.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

constexpr std::size_t kEffectSources = 15;
// The work of one slice of decoding between two of the page's tasks.
constexpr double kDecodeSliceSeconds = 0.004;

struct Buffer {
  ALuint id = 0;
  std::size_t samples = 0;
};

// A streamed clip's file as the device decodes it, named by the file's path.
struct Decoded {
  std::string path;
  std::unique_ptr<VorbisStream> stream;
  std::vector<std::int16_t> samples;
};

struct Session {
  // Whether a device is to open at the first tap or key (false headless).
  bool wanted = false;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ALuint music = 0;
  std::array<ALuint, kEffectSources> effects{};
  // When each effect source started, to give way to the oldest when all are busy.
  std::array<std::uint64_t, kEffectSources> started{};
  std::uint64_t plays = 0;
  // A clip's samples stay where they are while it lives, so their address names its
  // buffer; the length guards against a new clip at an old address.
  std::map<const std::int16_t*, Buffer> buffers;
  // Whether the music source holds the loop (not yet when the device opened paused).
  bool loopAttached = false;
  std::vector<Decoded> decoded;
  // Whether the page has slices of decoding to come.
  bool decoding = false;
};

Session& S() {
  static Session session;
  return session;
}

bool Sounding() { return S().context != nullptr; }

// Asks the page for slices of decoding (numrise_decode_streams) from the first frame shown
// on, each in a task of its own, until no stream is left to decode.
EM_JS(void, ScheduleDecoding, (), {
  const slice = () => { if (Module._numrise_decode_streams()) setTimeout(slice, 0); };
  const begin = () => {
    const web = Module.numriseWeb;
    if (!web || web.firstFrame === undefined) {
      requestAnimationFrame(begin);
      return;
    }
    if (web.decodeStart === undefined) web.decodeStart = performance.now();
    setTimeout(slice, 0);
  };
  requestAnimationFrame(begin);
});

EM_JS(void, NoteStreamsDecoded, (), {
  if (Module.numriseWeb) Module.numriseWeb.decodeEnd = performance.now();
});

// A streamed clip's decoding, begun at its first play.
Decoded* DecodedOf(const AudioClip& clip) {
  Session& s = S();
  for (Decoded& d : s.decoded)
    if (d.path == clip.StreamPath()) return &d;
  std::ifstream file(clip.StreamPath(), std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Decoded& d = s.decoded.emplace_back(Decoded{clip.StreamPath(), VorbisStream::Open(std::move(bytes)), {}});
  if (!d.stream) {
    Debug::LogError("Audio: cannot decode " + clip.StreamPath() + ", the music stays silent");
  } else if (!s.decoding) {
    s.decoding = true;
    ScheduleDecoding();
  }
  return &d;
}

// The clip's samples in the device's format: none yet for a streamed clip still decoding.
std::span<const std::int16_t> SamplesOf(const AudioClip& clip) {
  if (!clip.IsStreamed()) return clip.Samples();
  if (!S().wanted) return {};
  return DecodedOf(clip)->samples;
}

ALuint BufferOf(const AudioClip& clip) {
  const auto samples = SamplesOf(clip);
  Buffer& buffer = S().buffers[samples.data()];
  if (buffer.id != 0 && buffer.samples == samples.size()) return buffer.id;
  if (buffer.id == 0) alGenBuffers(1, &buffer.id);
  alBufferData(buffer.id, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size_bytes()), clip.Frequency());
  buffer.samples = samples.size();
  return buffer.id;
}

bool OpenOpenAl() {
  Session& s = S();
  s.device = alcOpenDevice(nullptr);
  if (s.device) s.context = alcCreateContext(s.device, nullptr);
  if (!s.context) {
    Debug::LogError("Audio: this browser gives the page no audio, the game runs silent");
    if (s.device) alcCloseDevice(s.device);
    s.device = nullptr;
    return false;
  }
  alcMakeContextCurrent(s.context);
  alGenSources(1, &s.music);
  alSourcei(s.music, AL_LOOPING, AL_TRUE);
  alGenSources(static_cast<ALsizei>(kEffectSources), s.effects.data());
  return true;
}

// Asks the page to open the device at the player's first tap or key.
EM_JS(void, StartAudioOnFirstGesture, (), {
  const start = () => {
    window.removeEventListener('pointerdown', start, true);
    window.removeEventListener('keydown', start, true);
    Module._numrise_start_audio();
  };
  window.addEventListener('pointerdown', start, true);
  window.addEventListener('keydown', start, true);
});

// Puts the loop on the music source and plays it, once its samples are there.
void AttachLoop() {
  Session& s = S();
  const AudioClip* loop = AudioDevice::LoopClip();
  if (!Sounding() || !loop || SamplesOf(*loop).empty()) return;
  alSourcei(s.music, AL_BUFFER, static_cast<ALint>(BufferOf(*loop)));
  s.loopAttached = true;
  alSourcePlay(s.music);
}

}  // namespace

// One slice of decoding: false when nothing is left to decode. The music waiting for its
// samples starts as soon as they are whole.
extern "C" EMSCRIPTEN_KEEPALIVE int numrise_decode_streams() {
  Session& s = S();
  for (Decoded& d : s.decoded) {
    if (!d.stream) continue;
    if (!d.stream->DecodeFor(kDecodeSliceSeconds)) return 1;
    d.samples = d.stream->TakeSamples();
    d.stream.reset();
    const AudioClip* loop = AudioDevice::LoopClip();
    if (AudioDevice::IsPlaying() && !s.loopAttached && loop && loop->IsStreamed()) AttachLoop();
    return 1;
  }
  s.decoding = false;
  NoteStreamsDecoded();
  return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void numrise_start_audio() {
  Session& s = S();
  if (!s.wanted || s.context || !OpenOpenAl()) return;
  if (AudioDevice::IsPlaying() && AudioDevice::LoopClip()) AudioOutput::PlayLoop(*AudioDevice::LoopClip());
}

void AudioOutput::Open(bool headless) {
  Session& s = S();
  s.wanted = !headless;
  if (s.wanted) StartAudioOnFirstGesture();
}

void AudioOutput::Close() {
  Session& s = S();
  if (s.context) {
    alSourceStop(s.music);
    alDeleteSources(1, &s.music);
    alDeleteSources(static_cast<ALsizei>(kEffectSources), s.effects.data());
    for (auto& [samples, buffer] : s.buffers) alDeleteBuffers(1, &buffer.id);
    s.buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
  }
  s.decoded.clear();
  s.decoding = false;
  s.wanted = false;
  s.loopAttached = false;
}

// A page may always sound after the player's next tap, so it is never silent for good;
// once open, its audio context stays as the browser keeps it.
AudioOutput::State AudioOutput::Now() { return Sounding() ? State::Open : State::Waiting; }
void AudioOutput::SleepIfSilent() {}
bool AudioOutput::Wake() { return Sounding(); }

void AudioOutput::PlayOneShot(const AudioClip& clip) {
  if (!Sounding() || SamplesOf(clip).empty()) return;
  Session& s = S();
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < kEffectSources; ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(s.effects[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      chosen = i;
      break;
    }
    if (s.started[i] < s.started[chosen]) chosen = i;
  }
  const ALuint source = s.effects[chosen];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
  alSourcePlay(source);
  s.started[chosen] = ++s.plays;
}

void AudioOutput::PlayLoop(const AudioClip& clip) {
  Session& s = S();
  s.loopAttached = false;
  // A streamed clip's decoding begins here, whether or not the device has opened yet; it
  // plays once its samples are whole.
  const bool ready = !SamplesOf(clip).empty();
  if (!Sounding()) return;
  alSourceStop(s.music);
  if (ready) AttachLoop();
}

void AudioOutput::PauseLoop() {
  if (Sounding()) alSourcePause(S().music);
}

void AudioOutput::ResumeLoop(const AudioClip&) {
  Session& s = S();
  if (!Sounding()) return;
  if (!s.loopAttached) {
    AttachLoop();
    return;
  }
  alSourcePlay(s.music);
}

}  // namespace engine
