/*
 * Runs bursts of particles and keeps a shared list of the playing effects for the frame loop. Play
 * enters an effect in the list and fires a burst; Simulate ages and moves the particles, fires
 * repeats and calls Stop when a single burst has died out.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<ParticleEffect*>& PlayingList() {
  static std::vector<ParticleEffect*> list;
  return list;
}
}  // namespace

const std::vector<ParticleEffect*>& ParticleEffect::Playing() { return PlayingList(); }

float ParticleEffect::NextUnit() {
  // A xorshift step, which never turns a nonzero seed into zero. The low 24 bits fit a float
  // exactly, so the result stays below 1.
  m_Seed ^= m_Seed << 13;
  m_Seed ^= m_Seed >> 17;
  m_Seed ^= m_Seed << 5;
  return static_cast<float>(m_Seed & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleEffect::Play() {
  // Replaying restarts the burst without a second list entry.
  if (!m_Playing) {
    m_Playing = true;
    PlayingList().push_back(this);
  }
  m_Particles.clear();
  m_Particles.reserve(static_cast<std::size_t>(m_BurstCount) * 2);
  m_SinceBurst = 0.0f;
  Burst();
}

void ParticleEffect::Stop() {
  if (!m_Playing) return;
  m_Playing = false;
  m_Particles.clear();
  auto& list = PlayingList();
  // Simulate can reach this, so the list may shrink while a caller walks it.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Keeps the list from holding a pointer to a destroyed effect.
void ParticleEffect::OnDestroy() { Stop(); }

void ParticleEffect::Burst() {
  for (int i = 0; i < m_BurstCount; ++i) {
    Particle p;
    const float angle = NextUnit() * 6.2831853f;
    const float speed = m_Speed * (0.45f + 0.55f * NextUnit());
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed + m_Speed * 0.35f};
    p.life = m_Life * (0.7f + 0.3f * NextUnit());
    p.size = m_Size * (0.6f + 0.8f * NextUnit());
    p.spin = (NextUnit() - 0.5f) * 540.0f;
    p.color = m_Palette.empty() ? Color::White()
                                : m_Palette[static_cast<std::size_t>(NextUnit() * m_Palette.size()) % m_Palette.size()];
    m_Particles.push_back(p);
  }
}

void ParticleEffect::Simulate(float deltaTime) {
  if (!m_Playing) return;
  for (Particle& p : m_Particles) {
    p.age += deltaTime;
    p.velocity.y += m_Gravity * deltaTime;
    p.position = p.position + p.velocity * deltaTime;
    p.angle += p.spin * deltaTime;
  }
  m_Particles.erase(
      std::remove_if(m_Particles.begin(), m_Particles.end(), [](const Particle& p) { return p.age >= p.life; }),
      m_Particles.end());
  m_SinceBurst += deltaTime;
  if (m_RepeatInterval > 0.0f && m_SinceBurst >= m_RepeatInterval) {
    // Time past the interval is dropped, so a long frame fires one burst, not several.
    m_SinceBurst = 0.0f;
    Burst();
  }
  if (m_Particles.empty() && m_RepeatInterval <= 0.0f) Stop();
}

}  // namespace engine
