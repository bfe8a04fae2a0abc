# Shared settings for every Tervano target, so each folder's CMakeLists stays a list of files.
function(tervano_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING)
endfunction()

# One static library per subsystem folder.
function(tervano_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  tervano_warnings(${target})
  target_precompile_headers(${target} PRIVATE <QString> <QStringList> <QVariant> <QDate> <QDateTime>)
endfunction()
