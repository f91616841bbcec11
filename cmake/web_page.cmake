# Makes the page's folder beside the program the web build linked there (antariksa.js and
# antariksa.wasm in PAGE): the page's own files from web/, the data package of the course in
# SCENES and the font FONT, and the service worker, whose cache is named after everything it
# caches so that a new build replaces the old one on the next visit. tools/build-web runs it
# too, for an author's own course.
#   cmake -DPAGE=... -DSCENES=... -DFONT=... -DSOURCE=<source tree> -P cmake/web_page.cmake
foreach(variable PAGE SCENES FONT SOURCE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "web_page.cmake needs -D${variable}=...")
  endif()
endforeach()
if(NOT IS_DIRECTORY ${SCENES})
  message(FATAL_ERROR "there is no scene folder ${SCENES}")
endif()

file(GLOB page_files ${SOURCE}/web/*)
list(FILTER page_files EXCLUDE REGEX "\\.in$")
file(COPY ${page_files} DESTINATION ${PAGE})
file(COPY_FILE ${SOURCE}/data/id.antariksa.Antariksa.svg ${PAGE}/icon.svg)

# Where the program looks for the files it ships with: ../share/antariksa beside its folder,
# which on the web is the root.
execute_process(
  COMMAND python3 /usr/share/emscripten/tools/file_packager.py ${PAGE}/antariksa.data
          --preload ${SCENES}@/share/antariksa/scenes
                    ${FONT}@/share/antariksa/fonts/Andika-Regular.ttf
          --js-output=${PAGE}/antariksa-data.js
  RESULT_VARIABLE packed OUTPUT_QUIET ERROR_VARIABLE packer_said)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "the course in ${SCENES} could not be packed for the page: ${packer_said}")
endif()

set(cached index.html manifest.webmanifest icon.svg antariksa.js antariksa.wasm
    antariksa-data.js antariksa.data)
set(hashes "")
foreach(file ${cached})
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 ANTARIKSA_PAGE_VERSION "${hashes}")
string(SUBSTRING ${ANTARIKSA_PAGE_VERSION} 0 16 ANTARIKSA_PAGE_VERSION)
list(TRANSFORM cached PREPEND "'./")
list(TRANSFORM cached APPEND "'")
list(JOIN cached ", " ANTARIKSA_PAGE_FILES)
configure_file(${SOURCE}/web/sw.js.in ${PAGE}/sw.js @ONLY)
