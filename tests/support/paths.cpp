/*
 * Hands the paths compiled in as macros to the tests as functions.
 */
#include "support/paths.hpp"

namespace zel::testing {

const char* sourceDir() { return ZEL_SOURCE_DIR; }
const char* gameBinary() { return ZEL_GAME_BINARY; }
std::string contentDir() { return std::string(ZEL_SOURCE_DIR) + "/content"; }

}  // namespace zel::testing
