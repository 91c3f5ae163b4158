# The real window under Xvfb: a screenshot of the starting scene, checked for
# the stage's frame and the cast.
add_executable(xwd_to_png "${CMAKE_CURRENT_LIST_DIR}/xwd_to_png.cpp")
target_link_libraries(xwd_to_png PRIVATE Qt6::Gui)
add_executable(stage_shot_check "${CMAKE_CURRENT_LIST_DIR}/stage_shot_check.cpp")
target_link_libraries(stage_shot_check PRIVATE Qt6::Gui)

add_test(NAME window_screenshot
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/window_screenshot.sh"
        $<TARGET_FILE:ombrelay> $<TARGET_FILE:xwd_to_png> $<TARGET_FILE:stage_shot_check>
        "${CMAKE_CURRENT_BINARY_DIR}/window_screenshot")
set_tests_properties(window_screenshot PROPERTIES
    ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime"
    SKIP_RETURN_CODE 77
    TIMEOUT 60)

# The program's own command line: it is run as a process.
add_dependencies(test_command_line ombrelay)
target_compile_definitions(test_command_line PRIVATE OMBRELAY_PROGRAM="$<TARGET_FILE:ombrelay>")
