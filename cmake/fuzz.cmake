# Fuzzing with clang's libFuzzer: everything of ours is built with coverage
# feedback and the address and undefined-behaviour sanitizers; only the fuzz
# programs link the fuzzer's own main.
option(ZEL_FUZZ "Build the fuzz programs (clang and its libFuzzer runtime)" OFF)
if(ZEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ZEL_FUZZ needs clang (the fuzz preset chooses clang++-14)")
    endif()
    # clang 14 fails to emit the function-type check beside coverage counters in some coroutines, so that one
    # check is left out.
    target_compile_options(zel_flags INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
