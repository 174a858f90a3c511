/*
 * Logs the unbound type's name before aborting, since abort never returns.
 */
#include "engine/di/container.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

void Container::Missing(const char* typeName) {
  Log::Error(std::string("Container:: nothing is bound for ") + typeName);
  std::abort();
}

}  // namespace engine
