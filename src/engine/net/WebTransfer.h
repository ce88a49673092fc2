#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine {

// What one WebRequest is doing, shared between the handle that owns it and WebRequests,
// which drives it. Only those two touch it.
struct WebTransfer {
  enum class Kind { Http, LocalFile, Rejected };

  Kind kind = Kind::Rejected;
  std::string url;
  // The file to read for Kind::LocalFile.
  std::string path;
  WebRequest::Options options;
  // What an API call sends: its method, "Name: value" header lines and body.
  std::string method = "GET";
  std::vector<std::string> headers;
  std::string requestBody;
  // curl's list of the header lines while the transfer runs.
  void* headerList = nullptr;

  // The curl easy handle while the transfer is in the multi handle.
  void* easy = nullptr;
  std::array<char, 256> curlError{};
  std::string statusLine;
  // The address asked now: the request's own, or where a redirect sent it.
  std::string location;
  int redirects = 0;
  bool exceededSize = false;

  bool done = false;
  // The answer's HTTP status; 0 until one came.
  int status = 0;
  std::string error;
  std::string body;
};

}  // namespace engine
