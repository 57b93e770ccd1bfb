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
  chipfall_web_page()
endfunction()

# The page: the game with the web backend, the levels packed beside it, the page's own script.
function(chipfall_web_page)
  set(web ${CMAKE_SOURCE_DIR}/src/engine/backend/web)
  file(GLOB web_src CONFIGURE_DEPENDS ${web}/*.cpp ${CMAKE_SOURCE_DIR}/src/engine/backend/draw/*.cpp)
  file(GLOB web_app_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/apps/chipfall-web/*.cpp)
  add_executable(chipfall-web ${web_app_src} ${web_src})
  target_link_libraries(chipfall-web PRIVATE chipfall_content chipfall_warnings)
  set_target_properties(chipfall-web PROPERTIES OUTPUT_NAME chipfall SUFFIX .html)
  target_link_options(chipfall-web PRIVATE
    --js-library ${web}/chipfall_web.js --shell-file ${web}/shell.html -sMINIFY_HTML=0
    -lidbfs.js -sFORCE_FILESYSTEM=1
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_chipfall_web_probe] -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,UTF8ToString,allocateUTF8]
    --preload-file ${CMAKE_SOURCE_DIR}/content/levels@${CMAKE_SOURCE_DIR}/content/levels)
  set_property(TARGET chipfall-web APPEND PROPERTY LINK_DEPENDS ${web}/chipfall_web.js ${web}/shell.html)
endfunction()
