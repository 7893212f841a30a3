#pragma once
// The simple (unqualified) class name of a type, for log lines.
#include <string>
#include <typeinfo>

namespace brawlix {

std::string SimpleTypeName(const std::type_info& type);

template <typename T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace brawlix
