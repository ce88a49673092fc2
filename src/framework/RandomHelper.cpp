/*
 * Forwards both ranges to the engine's own stream, apart from the rules' stream in
 * Components::Record.
 */
#include "framework/RandomHelper.h"

#include "engine/core/Random.h"

namespace framework {

int RandomHelper::Range(int min, int max) { return engine::Random::Range(min, max); }

float RandomHelper::Range(float min, float max) { return engine::Random::Range(min, max); }

}  // namespace framework
