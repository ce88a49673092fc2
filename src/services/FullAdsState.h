#pragma once

namespace services {

// How the last full-screen ad ended, as reported to the services manager's relay.
enum class FullAdsState { None = 0, Finish = 1, Skip = 2 };

}  // namespace services
