# Installing and packaging: the binary, the window and terminal modules in
# the library folder (found from the binary's own place), the man page, the
# desktop entry, the icons made from the program's own picture, the
# AppStream metadata; a .deb by CPack.
install(TARGETS vordel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vordel_window vordel_terminal LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vordel)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The icons come from a snapshot of a headless run (under the emulator when
# cross-building: a command naming the executable target is run through it).
# The folder of every made file below, made once here: rules that run in
# parallel cannot each count on another to have made it.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
set(vordel_snapshot ${PROJECT_BINARY_DIR}/packaging/picture.png)
add_custom_command(OUTPUT ${vordel_snapshot}
    COMMAND ${CMAKE_COMMAND} -E env VORDEL_DISPLAY=none VORDEL_SNAPSHOT=${vordel_snapshot}
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:vordel> < /dev/null > /dev/null
    DEPENDS vordel
    COMMENT "The program's picture, for the icons")
set(vordel_icons ${PROJECT_BINARY_DIR}/packaging/icons)
add_custom_command(OUTPUT ${vordel_icons}/256x256/apps/vordel.png
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/make_pictures.py ${vordel_snapshot} --icons ${vordel_icons}
    DEPENDS ${vordel_snapshot} ${PROJECT_SOURCE_DIR}/packaging/make_pictures.py
    COMMENT "The icons")
add_custom_target(vordel_icons ALL DEPENDS ${vordel_icons}/256x256/apps/vordel.png)

install(DIRECTORY ${vordel_icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vordel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vordel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian wants manual pages compressed at the highest level.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/vordel.6.gz
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/vordel.6 > ${PROJECT_BINARY_DIR}/packaging/vordel.6.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/vordel.6)
add_custom_target(vordel_man_page ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/vordel.6.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/vordel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Windows packages are made by CPack; on Linux the distribution's own
# tools make them, from debian/ and packaging/vordel-rpm.recipe.
