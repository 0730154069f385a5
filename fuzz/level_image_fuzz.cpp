// Level images: text drawn as an image, scanned, and laid out by a level generator.

#include "engine/core/log.hpp"
#include "fuzz/fuzz_inputs.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Most inputs are faulty: reporting that is the reader's job, and printing it would only slow the search.
    zel::Log::setEnabled(false);
    zel::fuzz::prepare(ZEL_CONTENT_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zel::fuzz::generateLevel(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
