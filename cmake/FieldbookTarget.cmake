# Common settings for every target built from our own sources: C++20 and
# warnings as errors. Generated sources (bison) are compiled by their owning
# target with the same flags; they are kept warning-clean too.
function(fieldbook_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter
    # GCC 12's optimiser reports std::variant and std::string members as
    # "maybe uninitialized" on paths that cannot run, and string concatenation
    # as an overlapping copy (-Wrestrict); -Wuninitialized stays on. Clang
    # knows neither option, and -Werror makes an unknown one fatal.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-maybe-uninitialized>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict>)
endfunction()

# A library of the engine or of the platform adapters. Sources are the .cpp
# files of the folder; headers are reached as "folder/File.h" from the source root.
function(fieldbook_library target)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  fieldbook_defaults(${target})
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, so that a new
# module or test folder joins the build without touching its parent.
function(fieldbook_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Qt's widget headers dominate the compile time of every screen file; a target
# with many of them parses them once into a precompiled header.
function(fieldbook_qt_pch target)
  target_precompile_headers(${target} PRIVATE
    <QWidget> <QPainter> <QLabel> <QPushButton> <QKeyEvent> <QPointer> <QString>
    <algorithm> <functional> <memory> <optional> <string> <vector>)
endfunction()
