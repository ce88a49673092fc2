#pragma once
#include <string>
#include <string_view>

#include "engine/io/Json.h"

namespace services {

// A text member of a web service's JSON answer, read as leniently as the services write
// them: a string as it is, a number as its decimal text, null or absent as empty. Any
// other kind makes the answer unreadable (a JSON type error, which the JSON service turns
// into nothing read). `object` must be a JSON object.
std::string JsonTextMember(const engine::Json& object, std::string_view name);

}  // namespace services
