# The browser build's libraries, for emcmake: emscripten's own WebGL 2 and html5 in place of SDL and
# Mesa, Bullet built for wasm by scripts/web_bullet.sh (LONGSTRIDE_WEB_BULLET names its prefix), and
# the header-only libraries from the system, staged one folder each so that no host C header is seen.
set(LONGSTRIDE_WEB_BULLET "" CACHE PATH "Install prefix of Bullet built for wasm (scripts/web_bullet.sh)")
if(NOT EXISTS "${LONGSTRIDE_WEB_BULLET}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "LONGSTRIDE_WEB_BULLET must name the prefix scripts/web_bullet.sh printed")
endif()

set(staged "${CMAKE_BINARY_DIR}/host-headers")
foreach(header nlohmann glm stb)
  if(NOT EXISTS "/usr/include/${header}")
    message(FATAL_ERROR "/usr/include/${header} is missing: run scripts/setup.sh")
  endif()
  file(MAKE_DIRECTORY "${staged}")
  file(CREATE_LINK "/usr/include/${header}" "${staged}/${header}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${staged}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${staged}")
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(longstride_stb INTERFACE)
target_include_directories(longstride_stb SYSTEM INTERFACE "${staged}")

add_library(longstride_bullet INTERFACE)
target_include_directories(longstride_bullet SYSTEM INTERFACE "${LONGSTRIDE_WEB_BULLET}/include/bullet")
target_link_libraries(longstride_bullet INTERFACE "${LONGSTRIDE_WEB_BULLET}/lib/libBulletDynamics.a"
                      "${LONGSTRIDE_WEB_BULLET}/lib/libBulletCollision.a" "${LONGSTRIDE_WEB_BULLET}/lib/libLinearMath.a")
add_library(longstride_sdl INTERFACE)
add_library(longstride_gles INTERFACE)
target_link_libraries(longstride_gles INTERFACE longstride_stb)
target_link_options(longstride_gles INTERFACE "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2")

# The library has only <experimental/coroutine>, which the compiler accepts with a notice per use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
