/*
 * Opens a URL through WebLink and passes back its answer.
 */
#include "engine/core/SystemBrowser.h"

#include "engine/web/WebLink.h"

namespace engine {

bool SystemBrowser::Open(const std::string& url) { return WebLink::Open(url); }

}  // namespace engine
