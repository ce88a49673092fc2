#pragma once
#include <cstddef>

namespace engine {

struct WebTransfer;

// Drives every running WebRequest: the platform's client for the http(s) transfers
// (HttpTransfers) and a queue of local file reads. Poll never blocks, so the frame loop calls it once a frame.
class WebRequests {
 public:
  // Moves the transfers on and completes the ones that have finished; local file reads
  // and rejected addresses complete at the first Poll after they were started.
  static void Poll();

  // Requests started and neither done nor dropped.
  static std::size_t RunningCount();

 private:
  friend class WebRequest;

  static void Start(WebTransfer& transfer);
  static void Cancel(WebTransfer& transfer);
};

}  // namespace engine
