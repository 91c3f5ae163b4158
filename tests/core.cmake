# The core stays free of Qt: its link libraries, include paths and every #include of its sources.
set(core_description "${CMAKE_CURRENT_BINARY_DIR}/core_description.cmake")
file(GENERATE OUTPUT "${core_description}" CONTENT
"set(CORE_SOURCES \"$<TARGET_PROPERTY:ombrelay_core,SOURCES>\")
set(CORE_LINK_LIBRARIES \"$<TARGET_PROPERTY:ombrelay_core,LINK_LIBRARIES>\")
set(CORE_INTERFACE_LINK_LIBRARIES \"$<TARGET_PROPERTY:ombrelay_core,INTERFACE_LINK_LIBRARIES>\")
set(CORE_INCLUDE_DIRECTORIES \"$<TARGET_PROPERTY:ombrelay_core,INCLUDE_DIRECTORIES>\")
")
add_test(NAME core_is_qt_free
    COMMAND "${CMAKE_COMMAND}" "-DCORE_DESCRIPTION=${core_description}"
            "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" -P "${PROJECT_SOURCE_DIR}/cmake/CheckCoreQtFree.cmake")

# And it builds where no Qt is found at all: the core alone in a build tree of its own.
add_test(NAME core_builds_without_qt
    COMMAND bash -c [=[
        set -e
        rm -rf "$2"
        cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBRELAY_DESKTOP=OFF \
            -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >"$2.log" 2>&1 || { cat "$2.log"; exit 1; }
        cmake --build "$2" --target ombrelay_core
        if grep -i -- "qt6" "$2/compile_commands.json"; then
            echo "a Qt path reached the core's compile commands" >&2
            exit 1
        fi
    ]=] core_builds_without_qt "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_BINARY_DIR}/core-only")
set_tests_properties(core_builds_without_qt PROPERTIES TIMEOUT 300)
