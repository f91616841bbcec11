# The web build (the `web` preset): two links of the same program. `antariksa` runs under node
# with the host's files, for the playthroughs and the linter; `antariksa_page` is the page that
# a static server serves from build/web/page, with the course and the font in its data.

# Both: SDL's audio resumes the browser's audio context on the first tap, which a page needs
# before it may sound, and the memory grows with the course.
set(ANTARIKSA_WEB_LINK -sALLOW_MEMORY_GROWTH=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/backends/web/audio_functions.json)
target_sources(antariksa_sdl PRIVATE src/backends/web/main_loop.cpp src/backends/web/new_tab.cpp)

# The node program reads and writes the host's files as a desktop one does, sees the
# environment it was started with, and exits with its exit code.
target_link_options(antariksa PRIVATE ${ANTARIKSA_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1
                    -sEXIT_RUNTIME=1 --pre-js ${CMAKE_SOURCE_DIR}/src/backends/web/node_environment.js)
set_property(TARGET antariksa APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/src/backends/web/node_environment.js)

# The node program lies in no installed tree: its tests name the font the build copied, so that
# text is laid out with the same letters as on the desktop.
get_property(ANTARIKSA_PROGRAM_TESTS DIRECTORY PROPERTY TESTS)
set_property(TEST ${ANTARIKSA_PROGRAM_TESTS} APPEND PROPERTY ENVIRONMENT
             ANTARIKSA_FONT=${ANTARIKSA_SHARE}/fonts/Andika-Regular.ttf)

set(ANTARIKSA_PAGE ${CMAKE_BINARY_DIR}/page)
add_executable(antariksa_page src/cli/main.cpp)
target_link_libraries(antariksa_page PRIVATE antariksa_cli antariksa_sdl)
target_compile_definitions(antariksa_page PRIVATE ANTARIKSA_SDL=1)
set_target_properties(antariksa_page PROPERTIES OUTPUT_NAME antariksa
                      RUNTIME_OUTPUT_DIRECTORY ${ANTARIKSA_PAGE})
# The page's files are a data package of their own (cmake/web_page.cmake), so that an author's
# course can be packed into the same program; the preferences live in the browser's IndexedDB.
# The renderer draws with WebGL's core alone: switching on every extension the browser offers,
# as emscripten would, costs the start a tenth of a second on a CPU-drawn browser.
target_link_options(antariksa_page PRIVATE ${ANTARIKSA_WEB_LINK} -sENVIRONMENT=web
                    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
                    --pre-js ${CMAKE_SOURCE_DIR}/src/backends/web/preferences.js)
set_property(TARGET antariksa_page APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/src/backends/web/preferences.js)

file(GLOB ANTARIKSA_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
file(GLOB_RECURSE ANTARIKSA_COURSE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*)
add_custom_command(OUTPUT ${ANTARIKSA_PAGE}/antariksa.data ${ANTARIKSA_PAGE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DPAGE=${ANTARIKSA_PAGE} -DSCENES=${CMAKE_SOURCE_DIR}/scenes
          -DFONT=${ANTARIKSA_SHARE}/fonts/Andika-Regular.ttf -DSOURCE=${CMAKE_SOURCE_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
  DEPENDS antariksa_page ${ANTARIKSA_PAGE_FILES} ${ANTARIKSA_COURSE_FILES}
          ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
  COMMENT "The page in ${ANTARIKSA_PAGE}" VERBATIM)
add_custom_target(antariksa_page_files ALL DEPENDS ${ANTARIKSA_PAGE}/antariksa.data)

# The page in Chromium, beside the offscreen picture of the same menu that the program draws:
# five seconds from the start, as a first visit sees it.
add_test(NAME menu_offscreen
         COMMAND antariksa shot loading ${CMAKE_BINARY_DIR}/menu.png
                 --scenes ${CMAKE_SOURCE_DIR}/scenes --frames 300)
set_tests_properties(menu_offscreen PROPERTIES FIXTURES_SETUP menu_picture LABELS web
                     ENVIRONMENT ANTARIKSA_FONT=${ANTARIKSA_SHARE}/fonts/Andika-Regular.ttf)
add_test(NAME page_in_chromium
         COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/page_test.mjs ${ANTARIKSA_PAGE}
                 ${CMAKE_BINARY_DIR}/menu.png ${ANTARIKSA_PUPPETEER} ${CMAKE_BINARY_DIR}/page_menu.png)
set_tests_properties(page_in_chromium PROPERTIES FIXTURES_REQUIRED menu_picture
                     LABELS "web;slow" TIMEOUT 300)
