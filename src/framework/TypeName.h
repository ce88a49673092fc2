#pragma once
#include <string>
#include <typeinfo>

namespace framework {

// The class name of a type as written in code, without its namespaces
// ("ServicesManager" for services::ServicesManager).
std::string TypeNameOf(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeNameOf(typeid(T));
}

}  // namespace framework
