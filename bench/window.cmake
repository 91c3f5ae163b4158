# The running window's processor time and memory against a bare Qt window that
# repaints as often: `cmake --build <dir> --target bench-window`.
add_executable(ombrelay-bare-window "${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp")
target_link_libraries(ombrelay-bare-window PRIVATE Qt6::Widgets)

add_custom_target(bench-window
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/window_cpu.sh"
        $<TARGET_FILE:ombrelay> $<TARGET_FILE:ombrelay-bare-window>
    DEPENDS ombrelay ombrelay-bare-window
    USES_TERMINAL
    VERBATIM)
