#include "engine/core/component_type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& info) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  std::string text = status == 0 && name ? name.get() : info.name();
  // The engine's own classes read without their namespace ("Transform", not "engine::Transform").
  if (text.rfind("engine::", 0) == 0) text.erase(0, 8);
  return text;
}

}  // namespace engine
