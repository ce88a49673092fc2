#pragma once
#include "engine/core/Scene.h"

namespace app {

// "AdsDemo": a page for trying the ad package by hand. Its buttons show and hide the
// banner, show an interstitial and a rewarded video, and go on to the game.
void BuildAdsDemoScene(engine::Scene& scene);

}  // namespace app
