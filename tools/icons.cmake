# The program icon for the desktop's icon theme, as PNGs made at build time. Install.cmake reads
# the folder and the sizes from the ombrelay-icons target.
# The 16-pixel icon is drawn for its size; the larger ones magnify the 32-pixel icon.
set(ombrelay_icon_source "${PROJECT_SOURCE_DIR}/assets/icon/MAINICON.xpm")
set(ombrelay_icon_small_source "${PROJECT_SOURCE_DIR}/assets/icon/MAINICON-16.xpm")
set(ombrelay_icon_magnified_sizes 32 64 128 256)
set(ombrelay_icon_sizes 16 ${ombrelay_icon_magnified_sizes})
set(ombrelay_icon_dir "${CMAKE_BINARY_DIR}/icons")

add_executable(ombrelay-make-icons "${CMAKE_CURRENT_LIST_DIR}/make_icons.cpp")
target_link_libraries(ombrelay-make-icons PRIVATE Qt6::Gui)

if(EXISTS "${ombrelay_icon_source}" AND EXISTS "${ombrelay_icon_small_source}")
    set(ombrelay_icon_files "")
    foreach(size IN LISTS ombrelay_icon_sizes)
        list(APPEND ombrelay_icon_files "${ombrelay_icon_dir}/${size}x${size}.png")
    endforeach()
    add_custom_command(
        OUTPUT ${ombrelay_icon_files}
        COMMAND ombrelay-make-icons "${ombrelay_icon_small_source}" "${ombrelay_icon_dir}" 16
        COMMAND ombrelay-make-icons "${ombrelay_icon_source}" "${ombrelay_icon_dir}"
                ${ombrelay_icon_magnified_sizes}
        DEPENDS ombrelay-make-icons "${ombrelay_icon_source}" "${ombrelay_icon_small_source}"
        COMMENT "Writing the program icon at ${ombrelay_icon_sizes} pixels"
        VERBATIM)
    add_custom_target(ombrelay-icons ALL DEPENDS ${ombrelay_icon_files})
    set_target_properties(ombrelay-icons PROPERTIES
        OMBRELAY_ICON_DIR "${ombrelay_icon_dir}"
        OMBRELAY_ICON_SIZES "${ombrelay_icon_sizes}")
else()
    message(STATUS "No program icon at ${ombrelay_icon_source} and ${ombrelay_icon_small_source}: "
                   "the desktop icons are not built")
endif()
