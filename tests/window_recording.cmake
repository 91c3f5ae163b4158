# The window's recording is compared with the recorder's, run as a program.
add_dependencies(test_window_recording ombrelay-record)
target_compile_definitions(test_window_recording PRIVATE
    OMBRELAY_RECORD_PROGRAM="$<TARGET_FILE:ombrelay-record>")
target_link_libraries(test_window_recording PRIVATE GIF::GIF)
