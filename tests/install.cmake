# Installs into a temporary DESTDIR and checks the tree a desktop and a package manager see.
set(install_test_expects "")
if(TARGET ombrelay-record)
    list(APPEND install_test_expects record)
endif()
if(TARGET ombrelay-icons)
    list(APPEND install_test_expects icons)
endif()
list(JOIN install_test_expects "," install_test_expects)
add_test(NAME install_tree
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/install_test.sh"
            "${CMAKE_BINARY_DIR}" "${PROJECT_VERSION}" "${install_test_expects}")
set_tests_properties(install_tree PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime"
    TIMEOUT 300)
