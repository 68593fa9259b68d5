# Installs the build into PREFIX and checks that every file lands where the desktop and the
# programs look for it, and that the installed command line runs.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(f
    bin/lancheng bin/lancheng-cli bin/lancheng-vendor-server
    share/lancheng/poems.db
    share/applications/lancheng.desktop
    share/icons/hicolor/scalable/apps/lancheng.svg
    share/icons/hicolor/48x48/apps/lancheng.png
    share/icons/hicolor/128x128/apps/lancheng.png
    share/icons/hicolor/256x256/apps/lancheng.png)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

file(READ ${PREFIX}/share/applications/lancheng.desktop entry)
# (":" stands for ";", which a CMake list cannot hold.)
foreach(line "Exec=lancheng" "Icon=lancheng" "Categories=Utility:Education:" "Type=Application"
    "Name[zh_CN]=岚澄宝宝起名软件")
  string(REPLACE ":" ";" line "${line}")
  string(FIND "\n${entry}" "\n${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

# The installed command line starts and answers from the poem database.
execute_process(COMMAND ${PREFIX}/bin/lancheng-cli source 望月
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR out STREQUAL "")
  message(FATAL_ERROR "the installed lancheng-cli could not read the poems: ${rc} ${err}")
endif()
