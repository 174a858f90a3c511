/*
 * Counts class ids up from 1 and reads the mangled class name of the pointer being caught.
 */
#include "engine/core/class_id.h"

#include <cxxabi.h>

#include <typeinfo>

namespace engine::detail {

std::uint32_t NewClassId() {
  static std::uint32_t last = 0;
  return ++last;
}

const char* CaughtClassName() {
  const char* name = abi::__cxa_current_exception_type()->name();
  return name[0] == 'P' ? name + 1 : name;  // the pointer's class
}

}  // namespace engine::detail
