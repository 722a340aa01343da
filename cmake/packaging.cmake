# The release packages, made by scripts/package.sh with CPack: from a Linux tree a Debian package
# of the builder tool with its man page, from the i686 tree a zip with the uninstaller, the
# builder for Windows, the README and the example manifest. Both carry PROJECT_VERSION.
set(CPACK_PACKAGE_NAME uninstall-builder)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Uninstall.exe developers <uninstall@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "builds uninstallers: compiles uninstall scripts, packs Uninstall.exe, plans its run")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/dist)

if(WIN32)
  install(TARGETS Uninstall uninstall-builder RUNTIME DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/tests/data/builder/example.json
    DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME uninstall-builder-${PROJECT_VERSION}-windows-i686)
else()
  install(TARGETS uninstall-builder RUNTIME DESTINATION bin)
  find_program(HELP2MAN help2man)
  if(HELP2MAN)
    # The man page is the tool's own --help, so it cannot drift from the program.
    set(MAN_PAGE ${CMAKE_BINARY_DIR}/uninstall-builder.1)
    add_custom_command(OUTPUT ${MAN_PAGE}.gz
      COMMAND ${HELP2MAN} --no-info --help-option=--help-all --version-string=${PROJECT_VERSION}
        "--name=builds uninstallers and shows what they will do" -o ${MAN_PAGE}
        $<TARGET_FILE:uninstall-builder>
      COMMAND gzip -9nf ${MAN_PAGE}
      DEPENDS uninstall-builder VERBATIM)
    add_custom_target(man_page ALL DEPENDS ${MAN_PAGE}.gz)
    install(FILES ${MAN_PAGE}.gz DESTINATION share/man/man1)
  endif()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1")
endif()
include(CPack)
