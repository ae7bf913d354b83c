# Debian's hardening flags on every target of a normal build, so that the programs the tests
# run are the ones the package ships: fortified string and memory calls, stack protector,
# format checks, read-only relocations and immediate binding (PIE is the compiler's default).
# They are taken from dpkg-buildflags with every hardening feature on; its optimisation,
# debug and path-mapping flags are left to the build type. Sanitizer and fuzzing builds, which
# ship nothing and instrument the same calls themselves, go without.
option(DV_HARDEN "Compile and link with Debian's hardening flags (dpkg-buildflags)" ON)
if(NOT DV_HARDEN OR DV_SANITIZE OR DV_TSAN OR DV_FUZZ)
  return()
endif()
find_program(DV_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DV_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
  return()
endif()

# The flags dpkg-buildflags gives for one variable, without those of the build type.
function(dv_hardening_flags variable out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DV_DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O)|^-f(file|debug|macro)-prefix-map=")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

dv_hardening_flags(CPPFLAGS dv_cppflags)
dv_hardening_flags(CXXFLAGS dv_cxxflags)
dv_hardening_flags(LDFLAGS dv_ldflags)
# _FORTIFY_SOURCE needs the optimiser; an unoptimised build would only warn about it.
list(TRANSFORM dv_cppflags REPLACE "^(-D_FORTIFY_SOURCE=.*)$" "$<$<NOT:$<CONFIG:Debug>>:\\1>")
add_compile_options(${dv_cppflags} ${dv_cxxflags})
add_link_options(${dv_ldflags})
string(JOIN " " dv_shown ${dv_cxxflags} _FORTIFY_SOURCE ${dv_ldflags})
message(STATUS "Hardening: ${dv_shown}")
