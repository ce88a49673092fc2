#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A small burst of sprites that fly out, fall and fade: the congratulation effect.
// It has its own random sequence, so playing it never changes the game's random numbers.
// Inside a canvas it is drawn with the canvas; sizes and speeds are in local units.
class ParticleEffect : public Cloneable<ParticleEffect, Renderer> {
 public:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
    float life = 1.0f;
    float size = 0.1f;
    float spin = 0.0f;
    float angle = 0.0f;
    Color color;
  };

  void Play();
  void Stop();
  bool isPlaying() const { return m_Playing; }
  // Advances the particles; the frame loop calls it for every playing effect.
  void Simulate(float deltaTime);
  const std::vector<Particle>& particles() const { return m_Particles; }

  const Sprite* sprite() const { return m_Sprite; }
  void SetSprite(const Sprite* sprite) { m_Sprite = sprite; }
  void SetPalette(std::vector<Color> colors) { m_Palette = std::move(colors); }
  void SetBurst(int count, float speed, float size, float life) {
    m_BurstCount = count;
    m_Speed = speed;
    m_Size = size;
    m_Life = life;
  }
  // Bursts again every interval seconds while playing (0: once).
  void SetRepeat(float interval) { m_RepeatInterval = interval; }
  void SetGravity(float gravity) { m_Gravity = gravity; }

  // Every effect that is playing, for the frame loop.
  static const std::vector<ParticleEffect*>& Playing();
  void OnDestroy() override;

 private:
  void Burst();
  float NextUnit();

  const Sprite* m_Sprite = nullptr;
  std::vector<Color> m_Palette;
  std::vector<Particle> m_Particles;
  int m_BurstCount = 40;
  float m_Speed = 3.0f;
  float m_Size = 0.15f;
  float m_Life = 1.2f;
  float m_Gravity = -4.0f;
  float m_RepeatInterval = 0.0f;
  float m_SinceBurst = 0.0f;
  bool m_Playing = false;
  std::uint32_t m_Seed = 0x9E3779B9u;
};

}  // namespace engine
