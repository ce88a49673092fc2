#pragma once
#include <string>

#include "engine/io/Json.h"
#include "persistence/JsonShape.h"

namespace services {

// Reads one member of a record's JSON object into the record's field, strictly: a missing
// member, or a value that does not convert without loss (1.5 for an integer, a number for
// a string), raises the JSON exception naming the member. The JSON service turns that
// into nothing read, and a configuration loader can show the message.
template <class T>
void ReadRecordField(const engine::Json& object, const char* name, T& field) {
  const engine::Json& value = object.at(name);
  if (!persistence::JsonShape<T>::Fits(value)) {
    throw engine::Json::type_error::create(302, std::string("member '") + name + "' has the wrong type", &value);
  }
  value.get_to(field);
}

}  // namespace services
