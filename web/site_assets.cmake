# The site's assets beside the page and the module: what the game reads (data/), the fonts cut
# down to the game's characters (fonts/), the icons and the manifest (installable), and the
# service worker that keeps every file for offline play (sw.js, made last, from the finished
# folder). Included at the end of web/CMakeLists.txt, so the worker waits for every target
# defined before it.

# Debian's python3 holds fontTools and brotli; a python3 of another origin may come first on
# PATH without them.
find_program(NEMOKA_PATH_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH)
set(NEMOKA_SITE_PYTHON "")
foreach(candidate /usr/bin/python3 ${NEMOKA_PATH_PYTHON})
  if(EXISTS ${candidate})
    execute_process(COMMAND ${candidate} -c "import fontTools.subset, brotli"
                    RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
    if(missing EQUAL 0)
      set(NEMOKA_SITE_PYTHON ${candidate})
      break()
    endif()
  endif()
endforeach()
if(NOT NEMOKA_SITE_PYTHON)
  message(FATAL_ERROR "No python3 with fontTools and brotli: run scripts/install-deps.sh web "
                      "(python3-fonttools, python3-brotli)")
endif()

find_program(NEMOKA_RSVG rsvg-convert NO_CMAKE_FIND_ROOT_PATH)
find_program(NEMOKA_FC_LIST fc-list NO_CMAKE_FIND_ROOT_PATH)
if(NOT NEMOKA_RSVG OR NOT NEMOKA_FC_LIST)
  message(FATAL_ERROR "rsvg-convert or fc-list missing: run scripts/install-deps.sh web")
endif()

# The IPA faces the desktop draws with, found as fontconfig knows them.
function(nemoka_font_file family out_var)
  execute_process(COMMAND ${NEMOKA_FC_LIST} -f "%{file}\n" ":family=${family}"
                  OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" files "${files}")
  list(SORT files)
  list(GET files 0 file)
  if(NOT file OR NOT EXISTS "${file}")
    message(FATAL_ERROR "font ${family} not installed: run scripts/install-deps.sh web")
  endif()
  file(REAL_PATH "${file}" file)
  set(${out_var} "${file}" PARENT_SCOPE)
endfunction()
nemoka_font_file(IPAGothic NEMOKA_FONT_GOTHIC)
nemoka_font_file(IPAPGothic NEMOKA_FONT_PGOTHIC)
nemoka_font_file(IPAPMincho NEMOKA_FONT_PMINCHO)
set(NEMOKA_FONT_LICENCE /usr/share/doc/fonts-ipafont-gothic/copyright)
if(NOT EXISTS ${NEMOKA_FONT_LICENCE})
  message(FATAL_ERROR "${NEMOKA_FONT_LICENCE} missing: install fonts-ipafont-gothic")
endif()

set(NEMOKA_SITE_TOOLS ${PROJECT_SOURCE_DIR}/tools/web)
set(NEMOKA_SITE_OFFLINE ${CMAKE_CURRENT_SOURCE_DIR}/offline)
set(NEMOKA_SITE_OUTPUTS)

# Copies one file into the site, again whenever the source changes (a plain copy: the copy is
# then newer than its source, and the next build leaves it alone).
function(nemoka_site_copy source dest)
  add_custom_command(OUTPUT ${NEMOKA_SITE_DIR}/${dest}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${NEMOKA_SITE_DIR}/${dest}
                     DEPENDS ${source} VERBATIM)
  set(NEMOKA_SITE_OUTPUTS ${NEMOKA_SITE_OUTPUTS} ${NEMOKA_SITE_DIR}/${dest} PARENT_SCOPE)
endfunction()

# data/: what the game reads from its own folder (word files, pictures, sounds, help). The
# icons have a folder of their own; data/src holds the word lists' sources.
file(GLOB NEMOKA_SITE_DATA LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
list(FILTER NEMOKA_SITE_DATA EXCLUDE REGEX "/icon[^/]*$")
foreach(f ${NEMOKA_SITE_DATA})
  get_filename_component(name ${f} NAME)
  nemoka_site_copy(${f} data/${name})
endforeach()

# icons/: the game's own icons, and the large and maskable ones drawn from its SVG.
file(GLOB NEMOKA_SITE_ICONS LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/icon*)
foreach(f ${NEMOKA_SITE_ICONS})
  get_filename_component(name ${f} NAME)
  nemoka_site_copy(${f} icons/${name})
endforeach()
set(NEMOKA_DRAWN_ICONS icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png apple-touch-icon.png)
list(TRANSFORM NEMOKA_DRAWN_ICONS PREPEND ${NEMOKA_SITE_DIR}/icons/)
add_custom_command(OUTPUT ${NEMOKA_DRAWN_ICONS}
                   COMMAND ${NEMOKA_SITE_PYTHON} ${NEMOKA_SITE_TOOLS}/make_icons.py
                           --svg ${PROJECT_SOURCE_DIR}/data/icon.svg --out ${NEMOKA_SITE_DIR}/icons
                           --rsvg ${NEMOKA_RSVG}
                   DEPENDS ${NEMOKA_SITE_TOOLS}/make_icons.py ${PROJECT_SOURCE_DIR}/data/icon.svg
                   COMMENT "Drawing the site's large icons" VERBATIM)
list(APPEND NEMOKA_SITE_OUTPUTS ${NEMOKA_DRAWN_ICONS})

nemoka_site_copy(${NEMOKA_SITE_OFFLINE}/manifest.webmanifest manifest.webmanifest)
nemoka_site_copy(${NEMOKA_SITE_OFFLINE}/register_sw.js register_sw.js)

# fonts/: the three faces cut to the characters the game can show. The set is gathered from the
# word files, the help, the literals of the sources that make captions and messages, and the
# page's own files: any edit of those cuts them again.
file(GLOB NEMOKA_SITE_TEXT_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
     ${PROJECT_SOURCE_DIR}/records/*.cpp ${PROJECT_SOURCE_DIR}/records/*.h
     ${PROJECT_SOURCE_DIR}/words/*.cpp ${PROJECT_SOURCE_DIR}/words/*.h
     ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.h
     ${PROJECT_SOURCE_DIR}/view/*.cpp ${PROJECT_SOURCE_DIR}/view/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/binding/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/binding/*.h)
file(GLOB NEMOKA_SITE_PAGE_TEXTS CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/*.html ${CMAKE_CURRENT_SOURCE_DIR}/*.js ${CMAKE_CURRENT_SOURCE_DIR}/*.css)
set(NEMOKA_FONTS gothic.woff2 pgothic.woff2 pmincho.woff2 fonts.css LICENSE.txt README.txt)
list(TRANSFORM NEMOKA_FONTS PREPEND ${NEMOKA_SITE_DIR}/fonts/)
set(NEMOKA_WORD_FILES ${PROJECT_SOURCE_DIR}/data/ネモカ.txt ${PROJECT_SOURCE_DIR}/data/熟語意味.txt)
add_custom_command(OUTPUT ${NEMOKA_FONTS}
                   COMMAND ${NEMOKA_SITE_PYTHON} ${NEMOKA_SITE_TOOLS}/subset_fonts.py
                           --out ${NEMOKA_SITE_DIR}/fonts
                           --gothic ${NEMOKA_FONT_GOTHIC} --pgothic ${NEMOKA_FONT_PGOTHIC}
                           --pmincho ${NEMOKA_FONT_PMINCHO} --licence ${NEMOKA_FONT_LICENCE}
                           --idioms ${PROJECT_SOURCE_DIR}/data/ネモカ.txt
                           --meanings ${PROJECT_SOURCE_DIR}/data/熟語意味.txt
                           --help-file ${PROJECT_SOURCE_DIR}/data/NEMOKA134.hlp
                           --report ${CMAKE_CURRENT_BINARY_DIR}/font_characters.txt
                           --sources ${NEMOKA_SITE_TEXT_SOURCES}
                           --page ${NEMOKA_SITE_PAGE_TEXTS}
                   DEPENDS ${NEMOKA_SITE_TOOLS}/subset_fonts.py ${NEMOKA_WORD_FILES}
                           ${PROJECT_SOURCE_DIR}/data/NEMOKA134.hlp ${NEMOKA_SITE_TEXT_SOURCES}
                           ${NEMOKA_SITE_PAGE_TEXTS} ${NEMOKA_FONT_GOTHIC} ${NEMOKA_FONT_PGOTHIC}
                           ${NEMOKA_FONT_PMINCHO} ${NEMOKA_FONT_LICENCE}
                   COMMENT "Cutting the fonts down to the game's characters" VERBATIM)
list(APPEND NEMOKA_SITE_OUTPUTS ${NEMOKA_FONTS})

add_custom_target(nemoka_site_assets ALL DEPENDS ${NEMOKA_SITE_OUTPUTS})

# sw.js: listed from the finished folder, after every other target of the site (those of this
# folder and of any folder below it); run on every build (the folder's contents are its input),
# rewritten only when the list or a file changed.
function(nemoka_targets_under dir out_var)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    nemoka_targets_under(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out_var} ${targets} PARENT_SCOPE)
endfunction()
nemoka_targets_under(${CMAKE_CURRENT_SOURCE_DIR} NEMOKA_SITE_TARGETS)
add_custom_target(nemoka_site_worker ALL
                  COMMAND ${NEMOKA_SITE_PYTHON} ${NEMOKA_SITE_TOOLS}/make_sw.py
                          --site ${NEMOKA_SITE_DIR} --template ${NEMOKA_SITE_OFFLINE}/sw.js.in
                  COMMENT "Listing the site for its service worker" VERBATIM)
foreach(t ${NEMOKA_SITE_TARGETS})
  add_dependencies(nemoka_site_worker ${t})
endforeach()
