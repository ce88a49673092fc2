/*
 * Reads the settings record on each call, so 0.5 authored seconds become 0.2 under reduced motion.
 */
#include "framework/MotionHelper.h"

#include "framework/Components.h"

namespace framework {

bool MotionHelper::IsReduced() { return Components::Settings.reducedMotion; }

float MotionHelper::Seconds(float authored) { return IsReduced() ? authored * kReducedTimeShare : authored; }

}  // namespace framework
