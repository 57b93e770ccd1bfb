// Emission timeline, bursts and the per-frame simulation of the particle system.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
constexpr float gravity = 9.81f;
// A stalled frame on a very short looping cycle replays at most this many cycles of bursts.
constexpr int maxWrapsPerFrame = 4;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// Equal bounds return without a random draw, so constants do not advance the random sequence.
float ParticleSystem::Range::Draw() const { return min == max ? min : Random::Range(min, max); }

void ParticleSystem::Awake() {
  // A clone starts empty and stopped, whatever its template was doing.
  count_ = 0;
  playing_ = emitting_ = false;
  time_ = rateCarry_ = 0;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Testing emitting_ rather than playing_ lets a finished cycle restart while its last particles
  // are still alive.
  if (emitting_) return;
  playing_ = emitting_ = true;
  time_ = rateCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) count_ = 0;
}

void ParticleSystem::Emit(int count) {
  EnsureCapacity();
  for (int i = 0; i < count && count_ < particles_.size(); ++i) EmitOne();
}

void ParticleSystem::Update() {
  float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  // Existing particles move before new ones are emitted, so a newborn is not aged by the frame
  // that created it.
  Simulate(dt);
  if (emitting_) AdvanceEmission(dt);
  if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::EnsureCapacity() {
  size_t capacity = static_cast<size_t>(std::max(maxParticles, 0));
  if (particles_.size() == capacity) return;
  particles_.resize(capacity);
  // Shrinking the array cuts off the particles at its end, so the live count must follow.
  count_ = std::min(count_, capacity);
}

void ParticleSystem::Simulate(float dt) {
  EnsureCapacity();
  for (size_t i = 0; i < count_;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index stays put, because the particle moved into this slot has not been simulated yet.
      p = particles_[--count_];  // the last live particle fills the gap
      continue;
    }
    p.velocity.y -= gravity * gravityModifier * dt;
    p.position += p.velocity * dt;
    // The lifetime is above zero here, since a particle with a zero lifetime has already been
    // removed by the age test.
    float t = p.age / p.lifetime;
    p.size = p.startSize * Mathf::LerpUnclamped(1, sizeOverLifetime, t);
    p.color = Multiply(p.startColor, Color::Lerp(Color::white(), colorOverLifetime, t));
    ++i;
  }
}

void ParticleSystem::AdvanceEmission(float dt) {
  if (duration <= 0) {
    emitting_ = false;
    return;
  }
  float from = time_, to = time_ + dt;
  // A one-shot cycle emits only up to its end: at time 0.9 of duration 1, a step of 0.3 counts as
  // 0.1.
  float emittingSpan = loop ? dt : std::max(std::min(to, duration) - from, 0.f);
  rateCarry_ += emissionRate * emittingSpan;
  if (rateCarry_ >= 1) {
    // At 50 particles per second, a 0.03 second step from an empty carry gives 1.5: one is emitted
    // and 0.5 is carried over.
    float whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    Emit(static_cast<int>(std::min(whole, 1e6f)));
  }
  if (loop) {
    if (to >= duration) {
      // With duration 1, going from 0.75 to 3.25 gives three wraps: the rest of the first cycle,
      // two full cycles, then 0 to 0.25.
      float wraps = std::floor(to / duration);
      // Bursts fire once per cycle passed; cycles beyond the last few are skipped.
      FireBursts(from, duration);
      for (float k = std::max(1.f, wraps - maxWrapsPerFrame + 1); k < wraps; ++k) FireBursts(0, duration);
      from = 0;
      to -= wraps * duration;
    }
    FireBursts(from, to);
    time_ = to;
  } else {
    FireBursts(from, std::min(to, duration));
    time_ = std::min(to, duration);
    if (to >= duration) emitting_ = false;
  }
}

void ParticleSystem::FireBursts(float from, float to) {
  for (const Burst& b : bursts)
    if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::EmitOne() {
  // The caller must have checked for a free slot; Emit does so before each call.
  Particle& p = particles_[count_++];
  bool world = simulationSpace == SimulationSpace::World && gameObject();
  float heading = 90 + (world ? transform().rotation() : 0.f);
  float angle = (heading + Range(-shapeArc / 2, shapeArc / 2).Draw()) * Mathf::Deg2Rad;
  Vector3 centre = world ? transform().position() : Vector3{};
  Vector3 start = centre;
  if (shapeRadius > 0) {
    // The square root spreads starts evenly over the disc's area: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the area.
    float r = shapeRadius * std::sqrt(Random::value());
    float a = Random::Range(0.f, 2 * Mathf::PI);
    start += Vector3{std::cos(a) * r, std::sin(a) * r, 0};
  }
  float speed = startSpeed.Draw();
  p.position = start;
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
  p.age = 0;
  p.lifetime = std::max(startLifetime.Draw(), 0.f);
  p.startSize = p.size = startSize.Draw();
  p.startColor = p.color = startColor;
}
