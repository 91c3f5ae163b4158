# The program icon for the desktop's icon theme, as PNGs made at build time. Install.cmake reads
# the folder and the sizes from the ombrelay-icons target.
set(ombrelay_icon_source "${PROJECT_SOURCE_DIR}/assets/icon/MAINICON.xpm")
set(ombrelay_icon_sizes 32 64 128 256)
set(ombrelay_icon_dir "${CMAKE_BINARY_DIR}/icons")

add_executable(ombrelay-make-icons "${CMAKE_CURRENT_LIST_DIR}/make_icons.cpp")
target_link_libraries(ombrelay-make-icons PRIVATE Qt6::Gui)

if(EXISTS "${ombrelay_icon_source}")
    set(ombrelay_icon_files "")
    foreach(size IN LISTS ombrelay_icon_sizes)
        list(APPEND ombrelay_icon_files "${ombrelay_icon_dir}/${size}x${size}.png")
    endforeach()
    add_custom_command(
        OUTPUT ${ombrelay_icon_files}
        COMMAND ombrelay-make-icons "${ombrelay_icon_source}" "${ombrelay_icon_dir}"
                ${ombrelay_icon_sizes}
        DEPENDS ombrelay-make-icons "${ombrelay_icon_source}"
        COMMENT "Magnifying the program icon to ${ombrelay_icon_sizes} pixels"
        VERBATIM)
    add_custom_target(ombrelay-icons ALL DEPENDS ${ombrelay_icon_files})
    set_target_properties(ombrelay-icons PROPERTIES
        OMBRELAY_ICON_DIR "${ombrelay_icon_dir}"
        OMBRELAY_ICON_SIZES "${ombrelay_icon_sizes}")
else()
    message(STATUS "No program icon at ${ombrelay_icon_source}: the desktop icons are not built")
endif()
