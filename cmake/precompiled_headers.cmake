# Precompiled headers: GoogleTest for the test programs, the common Qt headers for the editor
# and its window tests. A precompiled header is only valid for the compile flags it was made
# with (GCC's -Winvalid-pch, an error here, says when it is not), so:
#   dv_editor_core       precompiles the Qt headers for its own sources;
#   dv_pch_gtest         one host target precompiles GoogleTest, and every test program whose
#                        flags are those of the host (dv_pch_share) reuses it;
#   dv_pch_qttest        the same for the Qt headers and the editor's QtTest programs.
# A program whose flags differ (say, -D_REENTRANT from a pkg-config library) goes without.
# The headers are force-included, so a source that forgets an include they hold still builds
# with them; the test command's normal build goes without (DV_PCH=OFF) and catches that.
# ccache cannot keep compilations that use a precompiled header (unless told to be sloppy
# about them), so a build through ccache goes without by default.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(dv_pch_default OFF)
else()
  set(dv_pch_default ON)
endif()
option(DV_PCH "Precompile the GoogleTest and Qt headers" ${dv_pch_default})

# GCC before 13 forgets a header's `#pragma GCC diagnostic` when it loads the header
# precompiled, so the middle-end warnings that libstdc++ and Qt switch off around their own
# inline code come back as false alarms in the sources that use it (std::string's operator+
# under -Warray-bounds, for one). Those sources go without these warnings; the normal build,
# without precompiled headers, still has them everywhere.
set(dv_pch_quiet)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(dv_pch_quiet -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

set(dv_pch_qt_headers
  <QByteArray> <QDir> <QFileInfo> <QImage> <QMessageBox> <QObject> <QPainter>
  <QProcess> <QPushButton> <QString> <QTimer> <QWidget>)

# dv_precompile_qt(TARGET): the target precompiles the common Qt headers for itself.
function(dv_precompile_qt target)
  if(DV_PCH)
    target_precompile_headers(${target} PRIVATE ${dv_pch_qt_headers})
    target_compile_options(${target} PRIVATE ${dv_pch_quiet})
  endif()
endfunction()

# dv_pch_flags(TARGET OUT): what decides whether a precompiled header fits the target's
# compilations: its own compile options and definitions, position independence, and the
# usage requirements of everything it links, followed through. The project's own DV_*
# definitions (paths for the tests) are left out: no precompiled header reads them.
function(dv_pch_flags target out)
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
  set(flags "PIC=${pic}")
  foreach(value IN ITEMS options definitions)
    if(${value})
      list(APPEND flags ${${value}})
    endif()
  endforeach()
  get_target_property(queue ${target} LINK_LIBRARIES)
  set(seen)
  while(queue)
    list(POP_FRONT queue lib)
    if(NOT TARGET "${lib}")
      if(lib MATCHES "::" AND NOT lib MATCHES "^(::@|\\$<LINK_ONLY:)")
        # Imported in another folder and not seen from here: its flags are unknown.
        list(APPEND flags "unknown ${lib}")
      endif()
      continue()  # a plain library, a $<LINK_ONLY:...> or a folder marker: no flags
    endif()
    get_target_property(aliased ${lib} ALIASED_TARGET)
    if(aliased)
      set(lib ${aliased})
    endif()
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    foreach(property INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS
                     INTERFACE_POSITION_INDEPENDENT_CODE)
      get_target_property(value ${lib} ${property})
      if(value)
        list(APPEND flags ${value})
      endif()
    endforeach()
    get_target_property(next ${lib} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND queue ${next})
    endif()
  endwhile()
  list(FILTER flags EXCLUDE REGEX "^DV_")
  list(REMOVE_DUPLICATES flags)
  list(SORT flags)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

# dv_pch_host(NAME HEADERS LIBS): a host target that precompiles HEADERS with the flags of
# LIBS; built only when a program reuses it.
function(dv_pch_host name headers libs)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${dv_pch_host_source})
  target_link_libraries(${name} PRIVATE ${libs})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# A host's one source: an empty file in the build folder.
set(dv_pch_host_source ${CMAKE_BINARY_DIR}/pch_host.cpp)
if(NOT EXISTS ${dv_pch_host_source})
  file(WRITE ${dv_pch_host_source} "")
endif()

# dv_pch_share(KIND TARGET...): each executable that links GoogleTest's main (KIND gtest) or
# Qt's test library (KIND qttest) and whose flags are those of host dv_pch_<KIND> reuses the
# host's precompiled header. Call it once the targets' libraries are all set. Qt's test
# library defines the folder of the program (QT_TESTCASE_BUILDDIR), so the QtTest host is
# made in the folder of its programs and serves only that folder.
function(dv_pch_share kind)
  if(NOT DV_PCH)
    return()
  endif()
  if(kind STREQUAL "qttest")
    set(marker Qt6::Test)
    set(host dv_pch_qttest)
    if(NOT TARGET ${host})
      dv_pch_host(${host} "${dv_pch_qt_headers}" "Qt6::Widgets;Qt6::Test")
    endif()
    get_target_property(host_dir ${host} BINARY_DIR)
    if(NOT host_dir STREQUAL CMAKE_CURRENT_BINARY_DIR)
      message(FATAL_ERROR "dv_pch_share(qttest) is for the folder of ${host} only")
    endif()
  else()
    set(marker GTest::gtest_main)
    set(host dv_pch_gtest)
    if(NOT TARGET ${host})
      dv_pch_host(${host} "<gtest/gtest.h>" GTest::gtest_main)
    endif()
  endif()
  dv_pch_flags(${host} host_flags)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    get_target_property(libs ${target} LINK_LIBRARIES)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(type STREQUAL "EXECUTABLE" AND marker IN_LIST libs AND NOT reused)
      dv_pch_flags(${target} flags)
      if(flags STREQUAL host_flags)
        target_precompile_headers(${target} REUSE_FROM ${host})
        target_compile_options(${target} PRIVATE ${dv_pch_quiet})
      endif()
    endif()
  endforeach()
endfunction()
