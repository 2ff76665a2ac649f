# The tables of web/caption_advances.cc are what tools/caption_advances
# makes of the fonts here. Run as a test:
#   cmake -DTOOL=... -DTABLES=... -P advances_current.cmake
execute_process(COMMAND "${TOOL}" OUTPUT_VARIABLE made RESULT_VARIABLE status
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "caption_advances failed (${status}): ${errors}")
endif()
file(READ "${TABLES}" committed)
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "web/caption_advances.cc differs from what the fonts here give: "
                      "regenerate it with `make web-advances` (or install the fonts "
                      "scripts/install-deps.sh names)")
endif()
