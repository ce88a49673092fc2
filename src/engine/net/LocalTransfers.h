#pragma once
#include <vector>

#include "engine/net/WebTransfer.h"

namespace engine {

// Completes the transfers that need no network: local files are read whole in one go (they
// are small packaged data), and requests refused when they started are marked done with
// their error. Every build's request driver keeps such transfers for its next poll.
void CompleteLocalTransfers(std::vector<WebTransfer*>& local);

// Reads the transfer's local file into its body, or sets its error: a missing file, one
// that is not a regular file, one larger than the transfer allows, or a failed read.
void ReadLocalFile(WebTransfer& transfer);

}  // namespace engine
