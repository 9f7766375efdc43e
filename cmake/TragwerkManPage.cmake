# Man pages made at build time and written beside the executable: section 1 from an executable's
# --help by help2man (with an include file of further sections), section 5 from a page of docs/
# by cmake/md2man.awk, so that the deck format has one source.
include(GNUInstallDirs)
option(TRAGWERK_MAN_PAGES "Generate and install man pages (help2man)" ON)
if(TRAGWERK_MAN_PAGES)
  find_program(TRAGWERK_HELP2MAN help2man)
  if(NOT TRAGWERK_HELP2MAN)
    if(TRAGWERK_REQUIRE_TOOLS)
      message(FATAL_ERROR "help2man fehlt (scripts/install-deps.sh installiert es)")
    endif()
    message(WARNING "Keine Handbuchseiten: help2man fehlt (scripts/install-deps.sh installiert es)")
  endif()
endif()

# tragwerk_man_page(<target> <one line of what it does> [<help2man include file>])
function(tragwerk_man_page target summary)
  if(NOT TRAGWERK_MAN_PAGES OR NOT TRAGWERK_HELP2MAN)
    return()
  endif()
  # The executables stay in the binary folder of their CMakeLists.txt, so this is beside it.
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
  set(version ${PROJECT_VERSION})
  set(include "")
  set(include_dependency "")
  if(ARGC GREATER 2)
    set(include "--include=${ARGV2}")
    set(include_dependency ${ARGV2})
  endif()
  # The version comes from the project, so that a tool without --version gets a page too; the
  # leak checker is off because a sanitizer build's tool runs here.
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${TRAGWERK_HELP2MAN} --no-info --section=1 "--name=${summary}"
            "--version-string=${version}" ${include} --output=${page} $<TARGET_FILE:${target}>
    DEPENDS ${target} ${include_dependency}
    COMMENT "Handbuchseite ${target}.1"
    VERBATIM)
  add_custom_target(${target}_man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# tragwerk_page_man_page(<name> <section> <one line of what it is> <Markdown page>)
function(tragwerk_page_man_page name section summary source)
  if(NOT TRAGWERK_MAN_PAGES)
    return()
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.${section})
  set(script ${PROJECT_SOURCE_DIR}/cmake/md2man.awk)
  add_custom_command(
    OUTPUT ${page}
    COMMAND sh -c "LC_ALL=C awk -v title=${name} -v section=${section} -v 'summary=${summary}' -f '${script}' '${source}' > '${page}'"
    DEPENDS ${script} ${source}
    COMMENT "Handbuchseite ${name}.${section}"
    VERBATIM)
  add_custom_target(${name}_man${section} ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
