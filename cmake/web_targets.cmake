# The web build's outputs, after every target exists: the page's program (smile-studio.js and
# .wasm, with the assets and the font preloaded) and the unit suite as one program run by Node.

# The page's font: the bold DejaVu cut down to Latin-1 (everything the game writes) at build time,
# with no hinting (the engine's rasterizer never runs it) and of the layout tables only the kerning
# it reads: the same outlines, advances and kerning in less than half the bytes.
set(SMILE_WEB_FONT "${SMILE_FONT_DIR}/DejaVuSans-Bold.ttf")
add_custom_command(OUTPUT "${SMILE_WEB_FONT}"
  COMMAND pyftsubset "${SMILE_SYSTEM_FONT_DIR}/DejaVuSans-Bold.ttf" --unicodes=U+0020-007E,U+00A0-00FF
    --layout-features=kern --drop-tables+=FFTM,GSUB --no-hinting --output-file="${SMILE_WEB_FONT}"
  DEPENDS "${SMILE_SYSTEM_FONT_DIR}/DejaVuSans-Bold.ttf"
  COMMENT "Cutting the game's font down to Latin-1")
add_custom_target(smile_web_font DEPENDS "${SMILE_WEB_FONT}")

# Emscripten's optimizer needs Debian's node-acorn at every link (CXX_LINKER_LAUNCHER below).

set(SMILE_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
if(TARGET smile-studio)
  add_dependencies(smile-studio smile_web_font)
  # Closure Compiler minifies the page's JavaScript (scripts/web.sh installs it from npm); the
  # page-side code reaches the module's own properties by quoted name so they keep it.
  if(NOT EXISTS "${SMILE_CLOSURE_COMPILER}")
    message(FATAL_ERROR "No Closure Compiler at ${SMILE_CLOSURE_COMPILER}: run scripts/web.sh, which installs it")
  endif()
  set_target_properties(smile-studio PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${SMILE_WEB_PAGE_DIR}"
    CXX_LINKER_LAUNCHER "env;NODE_PATH=${SMILE_NODE_PATH};EM_CLOSURE_COMPILER=${SMILE_CLOSURE_COMPILER}")
  # emmalloc is the smaller allocator; its first frame comes as soon as the default's.
  target_link_options(smile-studio PRIVATE --closure 1 -sMALLOC=emmalloc
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=[ccall] "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${PROJECT_SOURCE_DIR}/assets"
    "SHELL:--preload-file ${SMILE_WEB_FONT}@${SMILE_WEB_FONT}")
  # The preloaded files and the page's own go into the link's outputs, so a change relinks.
  file(GLOB_RECURSE SMILE_WEB_ASSETS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
  set_property(TARGET smile-studio APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js"
    ${SMILE_WEB_ASSETS} "${SMILE_WEB_FONT}")
  # The page: the program, its own index.html, and every file also brotli-compressed (what a
  # server sends, and what the page weighs).
  set(SMILE_WEB_FILES smile-studio.wasm smile-studio.js smile-studio.data index.html)
  list(TRANSFORM SMILE_WEB_FILES APPEND ".br" OUTPUT_VARIABLE SMILE_WEB_COMPRESSED)
  list(TRANSFORM SMILE_WEB_COMPRESSED PREPEND "${SMILE_WEB_PAGE_DIR}/")
  # emcc runs binaryen's size passes once; running them again until nothing shrinks takes a few KB
  # more off the wasm, with no wasm feature beyond what the link already used.
  find_program(SMILE_WASM_OPT wasm-opt REQUIRED)
  add_custom_command(OUTPUT ${SMILE_WEB_COMPRESSED}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${PROJECT_SOURCE_DIR}/web/index.html" index.html
    COMMAND "${SMILE_WASM_OPT}" -Oz --converge --mvp-features --enable-mutable-globals --enable-exception-handling smile-studio.wasm
      -o smile-studio.wasm
    COMMAND brotli --force --keep --best ${SMILE_WEB_FILES}
    DEPENDS smile-studio "${PROJECT_SOURCE_DIR}/web/index.html"
    WORKING_DIRECTORY "${SMILE_WEB_PAGE_DIR}"
    COMMENT "Compressing the page")
  add_custom_target(smile_web_page ALL DEPENDS ${SMILE_WEB_COMPRESSED})
endif()

if(TARGET smile_tests)
  add_dependencies(smile_tests smile_web_font)
  set_target_properties(smile_tests PROPERTIES CXX_LINKER_LAUNCHER "env;NODE_PATH=${SMILE_NODE_PATH}")
  # The suite reads the source tree's assets and test data straight from the disk.
  target_link_options(smile_tests PRIVATE -O1 -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB)
  # What Node cannot offer stays on the desktop: a GL context (the offscreen tests), FIFOs (Node's
  # file system has no mkfifo, so the store test's FIFO would be a plain file) and recordings of
  # the mix (the browser's OpenAL has no loopback output). The page's scene has no debug windows
  # (a release build never opens them), so the scenario that plays through them is the desktop's.
  add_test(NAME WasmUnitSuite COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:smile_tests>
    --gtest_filter=-*Offscreen*:*offscreen*:SettingsStoreTest.AnythingButAFileIsSetAsideAndSaidWhatItIs:MixRecorderTest.ARecording*:MixRecorderTest.APause*:AudioMixTest.*:DebugToolsScenarioTest.*)
endif()
