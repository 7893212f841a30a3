# The browser build's libraries: static libraries built by scripts/build-web.sh into
# BRAWLIX_WEB_PREFIX, under the target names the native packages give them. Never emscripten's
# ports (they download), never the native /usr/include (only the header-only folders copied).
set(BRAWLIX_WEB_PREFIX "" CACHE PATH "Prefix of the web libraries built by scripts/build-web.sh")
if(NOT EXISTS "${BRAWLIX_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in '${BRAWLIX_WEB_PREFIX}': build with scripts/build-web.sh")
endif()

function(brawlix_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${BRAWLIX_WEB_PREFIX}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${BRAWLIX_WEB_PREFIX}/include;${BRAWLIX_WEB_PREFIX}/include/SDL2")
endfunction()
function(brawlix_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${BRAWLIX_WEB_PREFIX}/header-only")
endfunction()

brawlix_web_library(SDL2::SDL2 libSDL2.a)
brawlix_web_library(Freetype::Freetype libfreetype.a)
set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${BRAWLIX_WEB_PREFIX}/include/freetype2")
brawlix_web_library(SDL2_image::SDL2_image libSDL2_image.a)
set_target_properties(SDL2_image::SDL2_image PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2)
brawlix_web_library(box2d::box2d libbox2d.a)
brawlix_web_library(PkgConfig::SQLITE3 libsqlite3.a)
# Clips: libwebpmux's animation encoder on libwebp.
brawlix_web_library(webp_web libwebp.a)
brawlix_web_library(webpmux_web libwebpmux.a)
set_target_properties(webpmux_web PROPERTIES INTERFACE_LINK_LIBRARIES webp_web)
brawlix_web_headers(nlohmann_json::nlohmann_json)
brawlix_web_headers(fmt::fmt)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
brawlix_web_headers(spdlog::spdlog_header_only)
set_target_properties(spdlog::spdlog_header_only PROPERTIES INTERFACE_COMPILE_DEFINITIONS "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL"
  INTERFACE_LINK_LIBRARIES fmt::fmt)
brawlix_web_headers(CLI11::CLI11)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Routines transfer control symmetrically, which needs real tail calls (Chrome 112+, Firefox
# 121+, Safari 18.2+); without them deep chains of awaits would grow the stack.
# Failures are exceptions (a bad level file, a routine's error): the browser's own exception
# handling keeps them as cheap as natively.
add_compile_options(-mtail-call -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fwasm-exceptions)

# The page loads brawlix.js, which fetches brawlix.wasm and brawlix.data (the assets).
function(brawlix_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
    -sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','FS']
    -sEXPORTED_FUNCTIONS=['_main','_malloc','_free']
    # SDL's audio wants these JavaScript helpers (a file: a '$' does not survive CMake and the shell).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library-funcs.json
    -lidbfs.js
    --preload-file ${CMAKE_BINARY_DIR}/assets@/assets)
endfunction()

# Headless runs under node for comparing seeded runs with the native build.
function(brawlix_node_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sNODERAWFS=1
    -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)  # node 18+ has a fetch that cannot read files
endfunction()

# The native command line in a Web Worker: the page's "Save clip" runs it as
# `--replay FILE --clip OUT` on a file system of its own (the recording written in, the clip read
# out), so it never sees the player's profile. The page loads it only when a clip is asked for.
function(brawlix_worker_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=worker
    -sINVOKE_RUN=0 -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=['callMain','FS']
    --preload-file ${CMAKE_BINARY_DIR}/assets@/assets)
endfunction()
