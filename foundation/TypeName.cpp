/*
 * Turns a runtime type into its short class name by demangling it and cutting the qualifiers.
 */
#include "foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace brawlix {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop namespaces, keep template arguments out of the cut.
  size_t cut = name.find('<');
  // The search starts no later than the first '<', so a::B<c::D> gives B<c::D> and not D>.
  size_t colon = name.rfind("::", cut == std::string::npos ? std::string::npos : cut);
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace brawlix
