# Installing Ombrelay on a desktop: the programs, the launcher, the icon theme entries and the
# software centre's page; and a Debian package of the same tree.
include(GNUInstallDirs)

set(OMBRELAY_APP_ID "org.ombrelay.Ombrelay")
set(ombrelay_packaging_dir "${PROJECT_SOURCE_DIR}/packaging")

install(TARGETS ombrelay
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    BUNDLE DESTINATION .)
if(TARGET ombrelay-record)
    install(TARGETS ombrelay-record RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
else()
    message(STATUS "No ombrelay-record target: it is not installed")
endif()

# The launcher, the icon theme and the software centre are freedesktop.org conventions.
if(UNIX AND NOT APPLE)
    install(FILES "${ombrelay_packaging_dir}/${OMBRELAY_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES "${ombrelay_packaging_dir}/${OMBRELAY_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

    if(TARGET ombrelay-icons)
        get_target_property(ombrelay_icon_dir ombrelay-icons OMBRELAY_ICON_DIR)
        get_target_property(ombrelay_icon_sizes ombrelay-icons OMBRELAY_ICON_SIZES)
        foreach(size IN LISTS ombrelay_icon_sizes)
            install(FILES "${ombrelay_icon_dir}/${size}x${size}.png"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
                RENAME "${OMBRELAY_APP_ID}.png")
        endforeach()
    else()
        message(STATUS "No desktop icons were built: the launcher's icon is not installed")
    endif()
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME "ombrelay")
set(CPACK_PACKAGE_VENDOR "The Ombrelay developers")
set(CPACK_PACKAGE_CONTACT "The Ombrelay developers <maintainers@ombrelay.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puppet stage for little scripts")
set(CPACK_PACKAGE_DESCRIPTION
    "Four cartoon actors act out line-by-line scripts at a shared beat, with speech and "
    "thought bubbles, poses, moves, jumps and scripts that change themselves. Type a script "
    "into the editor beside the stage and press \"parse!\".")
if(TARGET ombrelay-record)
    list(APPEND CPACK_PACKAGE_DESCRIPTION
        " The package also holds ombrelay-record, which plays a script without a window and "
        "records the show as an animated GIF, a PNG of the last picture and a JSON record of "
        "the stage.")
endif()
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://ombrelay.org/")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The font is embedded in the program, so the libraries it links are all it needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
