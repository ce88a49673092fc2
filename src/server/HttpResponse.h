#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Json.h"

namespace server {

// An answer: a status, a JSON body (or none) and the headers the API adds; the HTTP
// server adds framing, the content type and the headers every answer has.
struct HttpResponse {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  static HttpResponse Json(int status, const engine::Json& value);
  // {"error": message}
  static HttpResponse Error(int status, std::string_view message);
};

}  // namespace server
