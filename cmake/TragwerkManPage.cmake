# Man pages made from an executable's --help by help2man at build time, written beside the
# executable and installed into man1 with it.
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

# tragwerk_man_page(<target> <one line of what it does>)
function(tragwerk_man_page target summary)
  if(NOT TRAGWERK_MAN_PAGES OR NOT TRAGWERK_HELP2MAN)
    return()
  endif()
  # The executables stay in the binary folder of their CMakeLists.txt, so this is beside it.
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
  set(version ${PROJECT_VERSION})
  # The version comes from the project, so that a tool without --version gets a page too; the
  # leak checker is off because a sanitizer build's tool runs here.
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${TRAGWERK_HELP2MAN} --no-info --section=1 "--name=${summary}"
            "--version-string=${version}" --output=${page} $<TARGET_FILE:${target}>
    DEPENDS ${target}
    COMMENT "Handbuchseite ${target}.1"
    VERBATIM)
  add_custom_target(${target}_man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
