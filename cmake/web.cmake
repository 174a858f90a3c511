# The web build's dependencies, with Debian's Emscripten and nothing downloaded: the same target
# names the desktop build finds on the system, made here from Debian packages. Emscripten's ports
# would fetch SDL2 and Bullet, so html5.h stands in for SDL2 and Bullet is built from its Debian
# source (scripts/web.sh unpacks it into SMILE_BULLET_SOURCE). OpenAL and GL come with Emscripten.
set(SMILE_BULLET_SOURCE "${PROJECT_SOURCE_DIR}/build/web-deps/bullet" CACHE PATH
  "Bullet's unpacked Debian source package")
set(SMILE_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's source (Debian googletest)")
if(NOT EXISTS "${SMILE_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "No Bullet source in ${SMILE_BULLET_SOURCE}: run scripts/web.sh, which unpacks it")
endif()

# Exceptions cross the engine's and the game's boundaries (config errors, JSON), so every object
# and the link keep them: wasm's own, with no JS trampoline around every call that may throw. No
# RTTI (a type's information is kept only for what is thrown): engine/core/class_id.h stands in.
add_compile_options(-fwasm-exceptions -fno-rtti)
add_link_options(-fwasm-exceptions)
# A class's vtable keeps every virtual function alive, called or not: Bullet's worlds would keep
# their debug drawing, ray and sweep tests and every shape's narrowphase that way. The link sees
# the whole program, so it drops the virtual functions no call can reach. Every object must be
# compiled so (calls are marked for it), and hidden visibility tells the compiler no other module
# can call them; what the page exports is marked for export on its own.
add_compile_options(-fvisibility=hidden -fwhole-program-vtables -fvirtual-function-elimination)

# Header-only libraries: each one's own folder, linked under a private include root, never the
# host's /usr/include itself (it holds the host's C library).
set(SMILE_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${SMILE_WEB_INCLUDE}")
foreach(dir glm nlohmann CLI)
  file(CREATE_LINK "/usr/include/${dir}" "${SMILE_WEB_INCLUDE}/${dir}" SYMBOLIC)
endforeach()
function(smile_header_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${SMILE_WEB_INCLUDE}")
endfunction()
smile_header_target(glm::glm)
smile_header_target(nlohmann_json::nlohmann_json)
smile_header_target(CLI11::CLI11)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::GLES INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::OPENAL INTERFACE openal)

# Bullet's own unity files: the three libraries the game uses, in one static library.
add_library(smile_bullet STATIC
  "${SMILE_BULLET_SOURCE}/src/btLinearMathAll.cpp"
  "${SMILE_BULLET_SOURCE}/src/btBulletCollisionAll.cpp"
  "${SMILE_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp")
target_include_directories(smile_bullet SYSTEM PUBLIC "${SMILE_BULLET_SOURCE}/src")
target_compile_options(smile_bullet PRIVATE -w)
add_library(PkgConfig::BULLET ALIAS smile_bullet)

if(SMILE_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${SMILE_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
endif()

# The page preloads a Latin-1 cut of the game's font, made at build time (web_targets.cmake).
set(SMILE_SYSTEM_FONT_DIR "/usr/share/fonts/truetype/dejavu")
set(SMILE_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
file(MAKE_DIRECTORY "${SMILE_FONT_DIR}")
set(SMILE_CLOSURE_COMPILER "${PROJECT_SOURCE_DIR}/build/web-deps/closure/node_modules/.bin/google-closure-compiler"
  CACHE FILEPATH "Closure Compiler for the page's JavaScript (scripts/web.sh installs it from npm)")
set(SMILE_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where Debian installs its Node modules (node-acorn)")

# What libc++ 13 lacks (<coroutine>, floating-point to_chars) comes from web/compat, ahead of it.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
target_compile_options(smile_warnings INTERFACE -Wno-deprecated-experimental-coroutine
  -Wno-dollar-in-identifier-extension)
