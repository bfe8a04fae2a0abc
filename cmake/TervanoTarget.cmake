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

# The widget fence. Qt's include root comes with Qt6::Core, so <QtWidgets/QWidget> would
# compile in any library; a fenced target sees, ahead of that root, a copy of the widget and
# printing header names that each stop the build with the reason.
set(TERVANO_CERCA_DIR ${CMAKE_BINARY_DIR}/generated/cerca)
if(NOT EXISTS ${TERVANO_CERCA_DIR}/pronta)
  foreach(modulo Widgets PrintSupport)
    get_target_property(dirs Qt6::${modulo} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${dirs})
      if(dir MATCHES "/Qt${modulo}$" AND IS_DIRECTORY ${dir})
        file(GLOB cabecalhos RELATIVE ${dir} ${dir}/*)
        foreach(cabecalho ${cabecalhos})
          if(NOT IS_DIRECTORY ${dir}/${cabecalho})
            file(WRITE ${TERVANO_CERCA_DIR}/Qt${modulo}/${cabecalho}
                 "#error \"Qt${modulo} fora da cerca: uma biblioteca sem tela nao inclui Qt${modulo}/${cabecalho}\"\n")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
  file(WRITE ${TERVANO_CERCA_DIR}/pronta "")
endif()

function(tervano_fence target)
  target_include_directories(${target} BEFORE PRIVATE ${TERVANO_CERCA_DIR})
  set_property(GLOBAL APPEND PROPERTY TERVANO_FENCED_TARGETS ${target})
endfunction()

# A store library: rules, SQL and typed rows, behind the widget fence. The build keeps the
# list, so the tests that must see every store (location isolation) take it from here.
function(tervano_store_library target)
  tervano_library(${target} ${ARGN})
  tervano_fence(${target})
  set_property(GLOBAL APPEND PROPERTY TERVANO_STORE_TARGETS ${target})
endfunction()
