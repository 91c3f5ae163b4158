# ombrelay-record: plays a script on the real stage without a window, on
# virtual time, and writes a GIF, a PNG and a JSON record of the stage.
# Global: the window, made in the top folder, links it too.
find_package(GIF REQUIRED GLOBAL)

# The recorder's file reading, atomic outputs and GIF frames, which the window
# records with too.
set(record_media_names FrameTimeline GifPalette GifWriter OutputFile TextSource)
set(record_media_sources)
foreach(name IN LISTS record_media_names)
    list(APPEND record_media_sources "${CMAKE_CURRENT_LIST_DIR}/record/${name}.h"
        "${CMAKE_CURRENT_LIST_DIR}/record/${name}.cpp")
endforeach()
add_library(ombrelay_record_media STATIC ${record_media_sources})
target_include_directories(ombrelay_record_media PUBLIC "${CMAKE_CURRENT_LIST_DIR}/record")
target_link_libraries(ombrelay_record_media PUBLIC ombrelay_qt GIF::GIF)

if(NOT OMBRELAY_TOOLS)
    return()
endif()

file(GLOB record_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/record/*.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/record/*.h")
list(FILTER record_sources EXCLUDE REGEX "/main\\.cpp$")
list(REMOVE_ITEM record_sources ${record_media_sources})

# Everything but main, so that the tests can drive the recorder directly.
add_library(ombrelay_record_lib STATIC ${record_sources})
target_include_directories(ombrelay_record_lib PUBLIC "${CMAKE_CURRENT_LIST_DIR}/record")
# The core alone, with Qt's files, images and JSON: no widgets.
target_link_libraries(ombrelay_record_lib PUBLIC ombrelay_record_media)
target_compile_definitions(ombrelay_record_lib PRIVATE
    OMBRELAY_VERSION="${PROJECT_VERSION}")

qt_add_executable(ombrelay-record "${CMAKE_CURRENT_LIST_DIR}/record/main.cpp")
target_link_libraries(ombrelay-record PRIVATE ombrelay_record_lib)
