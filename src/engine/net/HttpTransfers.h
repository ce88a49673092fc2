#pragma once
#include <memory>

namespace engine {

struct WebTransfer;

// The http(s) transfers of WebRequests on the platform's own client: curl's multi handle
// on the desktop (engine/net/desktop), the browser's fetch (engine/net/web). WebRequests
// keeps the list of running transfers and the local file reads; this starts, cancels and
// finishes the transfers over the network.
class HttpTransfers {
 public:
  HttpTransfers();
  // Lets go of the client; every transfer has been cancelled or finished by then.
  ~HttpTransfers();
  HttpTransfers(const HttpTransfers&) = delete;
  HttpTransfers& operator=(const HttpTransfers&) = delete;

  // False, with the transfer's error set, when it cannot start: it then completes at the
  // next poll as a refused request does.
  bool Start(WebTransfer& transfer);
  // Stops a running transfer; it is never finished afterwards.
  void Cancel(WebTransfer& transfer);
  // Moves the transfers on without blocking and marks the finished ones done, with their
  // answer or error.
  void Poll();

 private:
  // The platform's client, defined beside its implementation.
  struct Client;
  std::unique_ptr<Client> m_Client;
};

}  // namespace engine
