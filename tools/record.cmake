# ombrelay-record: plays a script on the real stage without a window, on
# virtual time, and writes a GIF, a PNG and a JSON record of the stage.
find_package(GIF REQUIRED)

file(GLOB record_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/record/*.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/record/*.h")
list(FILTER record_sources EXCLUDE REGEX "/main\\.cpp$")

# Everything but main, so that the tests can drive the recorder directly.
add_library(ombrelay_record_lib STATIC ${record_sources})
target_include_directories(ombrelay_record_lib PUBLIC "${CMAKE_CURRENT_LIST_DIR}/record")
# The core alone, with Qt's files, images and JSON: no widgets.
target_link_libraries(ombrelay_record_lib PUBLIC ombrelay_qt GIF::GIF)
target_compile_definitions(ombrelay_record_lib PRIVATE
    OMBRELAY_VERSION="${PROJECT_VERSION}")

qt_add_executable(ombrelay-record "${CMAKE_CURRENT_LIST_DIR}/record/main.cpp")
target_link_libraries(ombrelay-record PRIVATE ombrelay_record_lib)
