# The installed layout under CMAKE_INSTALL_PREFIX and the Debian package made from it:
#   games/deep-vein, games/deep-vein-editor    the programs, where Debian keeps games (on
#                                              the PATH Debian gives its users)
#   lib/deep-vein/dv_solve                     the editor's level check (a private helper)
#   share/deep-vein/                           the shipped tracks and music, read-only; an
#                                              installed copy seeds the per-user folder from it
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man6, share/doc
# startup/program_folder.cpp finds share/deep-vein beside games/ (or bin/) by these very names.
set(DV_INSTALL_GAMES games)
set(DV_INSTALL_DATA share/deep-vein)
set(DV_RELEASE_DATE 2026-12-13)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(dv_pack ${CMAKE_SOURCE_DIR}/packaging)
set(dv_pack_out ${CMAKE_BINARY_DIR}/packaging)

# The programs under their installed names (renamed after install(TARGETS) has stripped them).
function(dv_install_program target name)
  if(NOT TARGET ${target})
    return()
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${DV_INSTALL_GAMES})
  set(root "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}")
  install(CODE "
    file(RENAME \"${root}/${DV_INSTALL_GAMES}/$<TARGET_FILE_NAME:${target}>\"
                \"${root}/${DV_INSTALL_GAMES}/${name}\")")
endfunction()
dv_install_program(DEEP_VEIN deep-vein)
dv_install_program(dv_editor deep-vein-editor)
# The editor finds it as ../lib/deep-vein/dv_solve from games/.
if(TARGET dv_solve AND TARGET dv_editor)
  install(TARGETS dv_solve RUNTIME DESTINATION lib/deep-vein)
endif()

# Shipped data: the tracks from the sources, the music as the build lays it out.
file(GLOB dv_install_tracks CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/levels/*.trk)
install(FILES ${dv_install_tracks} DESTINATION ${DV_INSTALL_DATA})
install(FILES ${DV_BIN_DIR}/music.mid ${DV_BIN_DIR}/menu.mid DESTINATION ${DV_INSTALL_DATA})

# Desktop entries, icons, AppStream data.
install(FILES ${dv_pack}/org.deepvein.DeepVein.desktop ${dv_pack}/org.deepvein.DeepVein.Editor.desktop
        DESTINATION share/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icon${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME deep-vein.png)
endforeach()
configure_file(${dv_pack}/org.deepvein.DeepVein.metainfo.xml.in
               ${dv_pack_out}/org.deepvein.DeepVein.metainfo.xml @ONLY)
install(FILES ${dv_pack_out}/org.deepvein.DeepVein.metainfo.xml DESTINATION share/metainfo)

# Manual pages and the changelog, compressed as Debian wants them (no name, no time stamp).
file(MAKE_DIRECTORY ${dv_pack_out}/ru)
set(dv_gz_outputs "")
foreach(file deep-vein.6 deep-vein-editor.6 ru/deep-vein.6 ru/deep-vein-editor.6 changelog)
  set(out ${dv_pack_out}/${file}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${dv_pack}/${file} ${out}
    DEPENDS ${dv_pack}/${file}
    VERBATIM
    COMMENT "Compressing ${file}")
  list(APPEND dv_gz_outputs ${out})
endforeach()
add_custom_target(dv_packaging_files ALL DEPENDS ${dv_gz_outputs})
install(FILES ${dv_pack_out}/deep-vein.6.gz ${dv_pack_out}/deep-vein-editor.6.gz
        DESTINATION share/man/man6)
install(FILES ${dv_pack_out}/ru/deep-vein.6.gz ${dv_pack_out}/ru/deep-vein-editor.6.gz
        DESTINATION share/man/ru/man6)
install(FILES ${dv_pack_out}/changelog.gz ${dv_pack}/copyright DESTINATION share/doc/deep-vein)

# What the package installs and nothing else (no test program): scripts/package.sh builds
# this target only.
add_custom_target(dv_installed)
foreach(target DEEP_VEIN dv_editor dv_solve dv_packaging_files dv_catalogues dv_music)
  if(TARGET ${target})
    add_dependencies(dv_installed ${target})
  endif()
endforeach()

# The Debian package (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME deep-vein)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Deep Vein developers <maintainers@deep-vein.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mine arcade game with a level editor")
set(CPACK_PACKAGE_DESCRIPTION "Deep Vein is a small single-player arcade game set in a mine.
On each of its nine levels the miner digs through earth and stone to collect
every piece of gold and coal while guards patrol the tunnels and hunters
follow his trail. A level editor draws new mines, which the game plays after
the shipped ones.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to what dpkg-shlibdeps finds: the music needs a General MIDI sound font, and the editor
# Qt's platform plugins (only recommended by Qt's own packages).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fluid-soundfont-gm | timgm6mb-soundfont | sf2-soundfont-gm, qt6-qpa-plugins")
# The editor's Qt dialog buttons in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
