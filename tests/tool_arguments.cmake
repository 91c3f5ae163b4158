# The picture tools refuse options they do not know instead of writing files
# named after them.
add_test(NAME tool_arguments
    COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/tool_arguments.sh" "$<TARGET_FILE:ombrelay-contactsheet>"
        "$<TARGET_FILE:ombrelay-frames>")
set_tests_properties(tool_arguments PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime")
