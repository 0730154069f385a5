# Fails the build when an include points up a layer, when the game's common
# floor (src/game/common) includes another folder of the game, when a third-party
# library's header is included outside the one engine folder that owns it, or
# when a folder's private `*_native.hpp` is included from outside that folder.
# Run as `cmake -DZEL_SOURCE_DIR=... -P check_layers.cmake`; every build runs it.
cmake_minimum_required(VERSION 3.25)

# Each layer may include itself and the layers named after it.
set(allowed_engine engine)
set(allowed_platform engine platform)
set(allowed_game engine platform game)
set(allowed_app engine platform game app)

# Header pattern, and the one folder under src/ whose files may include it.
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

file(GLOB_RECURSE sources "${ZEL_SOURCE_DIR}/src/*.cpp" "${ZEL_SOURCE_DIR}/src/*.hpp")
set(faults "")
foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${ZEL_SOURCE_DIR}/src" "${source}")
    string(REGEX MATCH "^[a-z]+" layer "${relative}")
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
        if(header MATCHES "^(engine|platform|game|app)/")
            string(REGEX MATCH "^[a-z]+" target "${header}")
            if(NOT target IN_LIST allowed_${layer})
                list(APPEND faults "src/${relative}: the ${layer} layer includes ${header}")
            endif()
        endif()
        # The game's folders call each other both ways, but its common floor sits below them all: it sees only
        # itself and the list of the game's type registrations.
        if(relative MATCHES "^game/common/" AND header MATCHES "^game/"
           AND NOT header MATCHES "^game/(common/|game_types\\.hpp$)")
            list(APPEND faults "src/${relative}: the game's common floor includes ${header}")
        endif()
        if(header MATCHES "^(.+)/[^/]+_native\\.hpp$")
            set(folder "${CMAKE_MATCH_1}")
            if(NOT relative MATCHES "^${folder}/[^/]+$")
                list(APPEND faults "src/${relative}: ${header} is private to src/${folder}")
            endif()
        endif()
        set(remaining ${owned_headers})
        while(remaining)
            list(POP_FRONT remaining pattern owner)
            if(header MATCHES "^(${pattern})")
                if(NOT relative MATCHES "^${owner}/[^/]+(\\.cpp|_native\\.hpp)$")
                    list(APPEND faults "src/${relative}: <${header}> belongs in the .cpp files or a private *_native.hpp of src/${owner}")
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
