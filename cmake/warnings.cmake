# Every target of ours gets the same strict flags through this interface library.
add_library(zel_flags INTERFACE)
target_compile_options(zel_flags INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
    -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 reports false positives on coroutine frames and std::variant moves.
    target_compile_options(zel_flags INTERFACE -Wno-maybe-uninitialized -Wno-dangling-pointer)
endif()
# Optimised builds keep line tables only: backtraces, profiles and sanitizer reports still name functions, files and
# lines, and a clean build compiles a quarter faster than with full debug information. The debug preset keeps it all.
target_compile_options(zel_flags INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
target_include_directories(zel_flags INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(ZEL_SANITIZE)
    target_compile_options(zel_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(zel_flags INTERFACE -fsanitize=address,undefined)
endif()
