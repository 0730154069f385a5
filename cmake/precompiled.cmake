# Precompiled headers: the standard library, fmt and the engine's core headers that nearly every source
# includes are parsed once per target instead of once per source. Only headers that every layer may see
# belong here, so that a precompiled header never lets a source reach what the layer check forbids it.
# Configure with -DZEL_PCH=OFF to check that each source still includes what it uses.
#
# With the compiler cache they are off by default: a precompiled header that the cache hands from one clone to
# another no longer recognises the other clone's headers as already read (it remembers them by where they were),
# so a source compiled against it defines everything twice. Without them, every clone shares the cache's hits.
if(CCACHE_PROGRAM)
    set(ZEL_PCH_DEFAULT OFF)
else()
    set(ZEL_PCH_DEFAULT ON)
endif()
option(ZEL_PCH "Precompile the headers that most sources include" ${ZEL_PCH_DEFAULT})

set(ZEL_PCH_STANDARD
    <algorithm> <cmath> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <optional> <span>
    <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector> <fmt/format.h>)
# Quoted twice, so that they are found on the include path rather than beside each target's sources.
set(ZEL_PCH_ENGINE)
foreach(header core/types core/log scene/object scene/component scene/world scene/transform scene/routine
               scene/clock scene/event tween/tween)
    list(APPEND ZEL_PCH_ENGINE "\"engine/${header}.hpp\"")
endforeach()

if(ZEL_PCH)
    # Our own headers are checked with every warning inside the precompiled header too, as they are when
    # included as text.
    set(CMAKE_PCH_PROLOGUE "")
    if(CCACHE_PROGRAM)
        # The compiler cache hashes the precompiled header itself when told that its macros and the time
        # macros need not be compared. It keeps the build folder in its keys here, so that a clone's
        # precompiled header (see above) is never served to another.
        set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
            CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # Reading the standard library from a precompiled header, g++ 12 reports its own string copies as
        # out of bounds wherever they are inlined into our code; read as text, the same code is clean.
        target_compile_options(zel_flags INTERFACE -Wno-array-bounds)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(zel_flags INTERFACE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
endif()

# Gives `target` its own precompiled header: the shared list plus any headers named after it.
function(zel_precompile target)
    if(ZEL_PCH)
        target_precompile_headers(${target} PRIVATE ${ZEL_PCH_STANDARD} ${ZEL_PCH_ENGINE} ${ARGN})
    endif()
endfunction()

# Has `target` use the precompiled header of `from`, whose compile flags it shares.
function(zel_precompile_like target from)
    if(ZEL_PCH)
        target_precompile_headers(${target} REUSE_FROM ${from})
    endif()
endfunction()
