# A TrueType font with a family of its own for the font tests, made from a font of the build
# machine. Without python3's fontTools or the source font the tests that need it are skipped.
set(TEST_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(TEST_FONT ${CMAKE_CURRENT_BINARY_DIR}/uninstall_test_sans.ttf)
find_program(FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT FONT_PYTHON)
  find_program(FONT_PYTHON NAMES python3)
endif()
set(FONT_TOOLS_FOUND FALSE)
if(FONT_PYTHON AND EXISTS ${TEST_FONT_SOURCE})
  execute_process(COMMAND ${FONT_PYTHON} -c "import fontTools"
    RESULT_VARIABLE font_tools_result OUTPUT_QUIET ERROR_QUIET)
  if(font_tools_result EQUAL 0)
    set(FONT_TOOLS_FOUND TRUE)
  endif()
endif()
if(FONT_TOOLS_FOUND)
  add_custom_command(OUTPUT ${TEST_FONT}
    COMMAND ${FONT_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/win/helpers/rename_font.py
      ${TEST_FONT_SOURCE} ${TEST_FONT} "Uninstall Test Sans"
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win/helpers/rename_font.py ${TEST_FONT_SOURCE}
    COMMENT "Making the test font")
  add_custom_target(test_font ALL DEPENDS ${TEST_FONT})
else()
  message(STATUS "No test font: python3 with fontTools or ${TEST_FONT_SOURCE} is missing")
endif()
