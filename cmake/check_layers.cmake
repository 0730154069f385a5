# Fails the build when an include points up a floor, when the game's common
# floor (src/game/common) includes another folder of the game, when a third-party
# library's header is included outside the one engine folder that owns it, or
# when a folder's private `*_native.hpp` is included from outside that folder.
# Run as `cmake -DZEL_SOURCE_DIR=... -P check_layers.cmake`; every build runs it.
cmake_minimum_required(VERSION 3.25)

# The floors: the four layers of src/, then the programs around them. Each floor may include itself and the
# floors named after it. `support` is tests/support, which the tests and the benchmarks share.
set(allowed_engine engine)
set(allowed_platform engine platform)
set(allowed_game engine platform game)
set(allowed_app engine platform game app)
set(allowed_support engine platform game app support)
set(allowed_tests engine platform game app support tools tests)
set(allowed_bench engine platform game app support bench)
set(allowed_fuzz engine platform game app fuzz)
set(allowed_tools engine tools)

# Header pattern, and the one folder under src/ whose files may include it. A test of that folder
# (tests/ mirrors src/) may include it too; the benchmarks and the fuzzers never do. The tools are offline
# programs that write content and use what libraries they need.
set(owned_headers
    "SDL2/SDL_ttf\\.h" engine/canvas
    "SDL2/SDL_image\\.h" "engine/(render|canvas)"
    "SDL2/" "engine/(window|render|canvas)"
    "GLES[0-9]*/|EGL/" engine/render
    "btBullet|BulletCollision/|BulletDynamics/|LinearMath/" engine/physics
    "AL/|sndfile\\.h" engine/audio
    "yaml-cpp/" engine/assets
    "sqlite3\\.h" engine/preferences
    "tiny_gltf\\.h|nlohmann/" engine/model
    "stb/" "engine/(render|model)")

# The floor a file of the tree stands on, from its path below the tree's root; empty outside every floor.
function(floor_of path out)
    if(path MATCHES "^src/(engine|platform|game|app)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    elseif(path MATCHES "^tests/support/")
        set(${out} support PARENT_SCOPE)
    elseif(path MATCHES "^(tests|bench|fuzz|tools)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

set(sources "")
foreach(folder src tests bench fuzz tools)
    file(GLOB_RECURSE found "${ZEL_SOURCE_DIR}/${folder}/*.cpp" "${ZEL_SOURCE_DIR}/${folder}/*.hpp")
    list(APPEND sources ${found})
endforeach()

set(faults "")
foreach(source IN LISTS sources)
    file(RELATIVE_PATH path "${ZEL_SOURCE_DIR}" "${source}")
    floor_of("${path}" layer)
    # Where the file stands below src/, or below tests/ for a test: the folder its owned headers must match.
    string(REGEX REPLACE "^(src|tests)/" "" relative "${path}")
    get_filename_component(directory "${source}" DIRECTORY)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
        # The floor the header stands on: by its include root, or by where a quoted relative path leads.
        set(target "")
        if(header MATCHES "^(engine|platform|game|app)/")
            set(target "${CMAKE_MATCH_1}")
        elseif(header MATCHES "^(support|fuzz)/")
            set(target "${CMAKE_MATCH_1}")
        elseif(layer STREQUAL "tools" AND header MATCHES "^common/")
            set(target tools)
        elseif(line MATCHES "\"" AND EXISTS "${directory}/${header}")
            get_filename_component(resolved "${directory}/${header}" ABSOLUTE)
            file(RELATIVE_PATH resolved "${ZEL_SOURCE_DIR}" "${resolved}")
            floor_of("${resolved}" target)
            if(NOT target)
                list(APPEND faults "${path}: ${header} lies outside every floor")
            endif()
        endif()
        if(target AND NOT target IN_LIST allowed_${layer})
            list(APPEND faults "${path}: the ${layer} floor includes ${header}")
        endif()
        # The game's folders call each other both ways, but its common floor sits below them all: it sees only
        # itself and the list of the game's type registrations.
        if(path MATCHES "^src/game/common/" AND header MATCHES "^game/"
           AND NOT header MATCHES "^game/(common/|game_types\\.hpp$)")
            list(APPEND faults "${path}: the game's common floor includes ${header}")
        endif()
        if(header MATCHES "^(.+)/[^/]+_native\\.hpp$")
            set(folder "${CMAKE_MATCH_1}")
            if(NOT path MATCHES "^src/${folder}/[^/]+$")
                list(APPEND faults "${path}: ${header} is private to src/${folder}")
            endif()
        endif()
        if(layer STREQUAL "tools")
            continue()
        endif()
        set(remaining ${owned_headers})
        while(remaining)
            list(POP_FRONT remaining pattern owner)
            if(header MATCHES "^(${pattern})")
                if(path MATCHES "^src/")
                    set(owned "^${owner}/[^/]+(\\.cpp|_native\\.hpp)$")
                elseif(path MATCHES "^tests/")
                    set(owned "^${owner}/[^/]+\\.cpp$")
                else()
                    set(owned "^$")
                endif()
                if(NOT relative MATCHES "${owned}")
                    list(APPEND faults "${path}: <${header}> belongs in the .cpp files or a private *_native.hpp of src/${owner} (or their tests)")
                endif()
                break()
            endif()
        endwhile()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Layering:\n${text}")
endif()
