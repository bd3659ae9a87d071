# The Windows packages, made by the build: the portable zip
# (vordel-VERSION-windows-x86_64.zip: the exe, a README text, the licence)
# and the installer (vordel-VERSION-windows-x86_64-setup.exe), built with
# Debian's makensis for NSIS's 64-bit stub. Both carry the exe stripped.
file(STRINGS app/command_line.h version_line REGEX "program_version = \"[0-9.]+\"")
string(REGEX MATCH "[0-9.]+" VORDEL_VERSION "${version_line}")
set(package_stem vordel-${VORDEL_VERSION}-windows-x86_64)
set(stage ${PROJECT_BINARY_DIR}/package/${package_stem})
set(VORDEL_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${package_stem}.zip)
set(VORDEL_WINDOWS_INSTALLER ${PROJECT_BINARY_DIR}/${package_stem}-setup.exe)
find_program(VORDEL_STRIP x86_64-w64-mingw32-strip REQUIRED)
find_program(VORDEL_MAKENSIS makensis REQUIRED)

set(readme ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt)
set(licence ${PROJECT_SOURCE_DIR}/LICENSE)
set(script ${PROJECT_SOURCE_DIR}/packaging/windows/vordel.nsi)
add_custom_command(OUTPUT ${stage}/vordel.exe ${stage}/README.txt ${stage}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND ${VORDEL_STRIP} -o ${stage}/vordel.exe $<TARGET_FILE:vordel>
    COMMAND ${CMAKE_COMMAND} -E copy ${readme} ${stage}/README.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${licence} ${stage}/LICENSE.txt
    DEPENDS vordel ${readme} ${licence}
    COMMENT "Staging the Windows packages' files")
add_custom_command(OUTPUT ${VORDEL_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${VORDEL_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${VORDEL_WINDOWS_ZIP} --format=zip ${package_stem}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/package
    DEPENDS ${stage}/vordel.exe ${stage}/README.txt ${stage}/LICENSE.txt
    COMMENT "Making ${package_stem}.zip")
add_custom_command(OUTPUT ${VORDEL_WINDOWS_INSTALLER}
    COMMAND ${VORDEL_MAKENSIS} -V2 -XTarget\ amd64-unicode -DVERSION=${VORDEL_VERSION} -DSTAGE=${stage}
        -DOUTFILE=${VORDEL_WINDOWS_INSTALLER} ${script}
    DEPENDS ${stage}/vordel.exe ${stage}/README.txt ${stage}/LICENSE.txt ${script}
    COMMENT "Making ${package_stem}-setup.exe")
add_custom_target(vordel_windows_packages ALL DEPENDS ${VORDEL_WINDOWS_ZIP} ${VORDEL_WINDOWS_INSTALLER})
