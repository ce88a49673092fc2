#pragma once
#include <string>
#include <tuple>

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

// One member of a record's JSON object: its name and the record's field that holds it.
// A record lists its members once, in file order, as a tuple of these; writing, reading
// and checking all walk that one list.
template <class Record, class T>
struct JsonRecordField {
  const char* name;
  T Record::*field;
};
// Spelled out for the browser build's compiler, which does not deduce an aggregate's
// arguments by itself.
template <class Record, class T>
JsonRecordField(const char*, T Record::*) -> JsonRecordField<Record, T>;

// Calls visit(name, field) for every listed member of record, in the order listed.
template <class Record, class Fields, class Visit>
void ForEachRecordField(Record& record, const Fields& fields, Visit&& visit) {
  std::apply([&](const auto&... member) { (visit(member.name, record.*member.field), ...); }, fields);
}

// The record as a JSON object with exactly the listed members, in the order listed.
template <class Record, class Fields>
void WriteRecordFields(engine::Json& json, const Record& record, const Fields& fields) {
  json = engine::Json::object();
  ForEachRecordField(record, fields, [&json](const char* name, const auto& field) { json[name] = field; });
}

// Every listed member read strictly (see ReadRecordField); the first bad one throws.
template <class Record, class Fields>
void ReadRecordFields(const engine::Json& json, Record& record, const Fields& fields) {
  ForEachRecordField(record, fields, [&json](const char* name, auto& field) { ReadRecordField(json, name, field); });
}

}  // namespace services
