# The report box on a real X screen under Xvfb, in process: the screen's
# pixels against the box's own picture.
add_executable(report_box_screen "${CMAKE_CURRENT_LIST_DIR}/report_box_screen.cpp")
target_link_libraries(report_box_screen PRIVATE ombrelay_test_main)
add_test(NAME report_box_screen
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/under_xvfb.sh" $<TARGET_FILE:report_box_screen>)
set_tests_properties(report_box_screen PROPERTIES
    ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime"
    SKIP_RETURN_CODE 77
    TIMEOUT 60)
