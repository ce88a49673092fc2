/*
 * Builds answers with a JSON body; an error is an object with one member, sent through the same
 * path.
 */
#include "server/HttpResponse.h"

namespace server {

HttpResponse HttpResponse::Json(int status, const engine::Json& value) {
  return HttpResponse{status, engine::JsonToText(value), {}};
}

HttpResponse HttpResponse::Error(int status, std::string_view message) {
  engine::Json value = engine::Json::object();
  value["error"] = message;
  return Json(status, value);
}

}  // namespace server
