# The WebAssembly build (Debian's Emscripten): the simulator under Node and the page for browsers.
# Included from the top CMakeLists.txt when the toolchain is Emscripten's.

# Exceptions: the JSON readers catch. Tail calls: the routines' awaiters hand over coroutine handles.
# Emscripten's clang 14 warns at every routine that its coroutine names are experimental.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4MB)

# The toolchain looks only inside its own sysroot, so the header-only JSON library is reached through
# a folder that holds nothing else (the host's /usr/include would bring the host's C library).
set(CHIPFALL_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${CHIPFALL_WEB_HEADERS})
if(NOT EXISTS ${CHIPFALL_WEB_HEADERS}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${CHIPFALL_WEB_HEADERS}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CHIPFALL_WEB_HEADERS})

function(chipfall_web_targets)
  # The simulator reads the levels from the real disk under Node and returns its exit code.
  target_link_options(chipfall-sim PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
endfunction()
