// A simple particle emitter and its own renderer: particles leave the object on a 2D arc, fall
// with gravity, shrink and fade over their life. Particles live in a fixed-capacity array that
// is reused, so a running system allocates nothing per frame.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

class ParticleSystem : public Renderer {
 public:
  // A value drawn uniformly from [min, max] for each particle; a single number is a constant.
  struct Range {
    float min = 0, max = 0;
    Range() = default;
    Range(float value) : min(value), max(value) {}  // NOLINT: a constant converts
    Range(float lo, float hi) : min(lo), max(hi) {}
    float Draw() const;
  };
  struct Burst {
    float time = 0;  // seconds into each cycle of `duration`
    int count = 0;
  };
  enum class SimulationSpace { Local, World };
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;  // current, after sizeOverLifetime
    Color startColor;
    Color color;  // current, after colorOverLifetime
  };

  ParticleSystem() : Renderer(RendererKind::Particles) {}

  float duration = 1;  // one emission cycle, seconds
  bool loop = false;
  bool playOnAwake = true;  // plays whenever the component becomes active and enabled
  bool useUnscaledTime = false;
  Range startLifetime = 1;
  Range startSpeed = 2;
  Range startSize = 0.2f;
  Color startColor;
  float emissionRate = 0;  // particles per second while emitting
  std::vector<Burst> bursts;
  float gravityModifier = 0;  // times 9.81 units/s^2, downwards
  // Emission directions: an arc of this many degrees centred on the object's up axis.
  float shapeArc = 360;
  float shapeRadius = 0;  // particles start anywhere within this distance of the centre
  float sizeOverLifetime = 1;            // size factor reached at the end of life
  Color colorOverLifetime = Color::white();  // colour factor reached at the end of life
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 100;

  // Starts a new cycle; a system already playing keeps running.
  void Play();
  // Stops emitting; live particles run out their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { count_ = 0; }
  // Emits `count` particles now, playing or not, as far as the capacity allows.
  void Emit(int count);

  // Playing from Play until stopped, or until a non-looping cycle ended and its particles died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(count_); }
  // Live particles occupy [0, particleCount()); their order changes as particles die.
  const Particle& GetParticle(int index) const { return particles_[static_cast<size_t>(index)]; }
  // Capacity of the reused array (grows only when maxParticles does).
  size_t capacity() const { return particles_.size(); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void EnsureCapacity();
  void Simulate(float dt);
  void AdvanceEmission(float dt);
  void FireBursts(float from, float to);
  void EmitOne();

  std::vector<Particle> particles_;
  size_t count_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float rateCarry_ = 0;  // fraction of a particle owed by the emission rate
};
