# The web edition's browser tests, one per file, when the web edition is built
# (scripts/web --build-only) and its test packages are in place (npm ci in
# web/); scripts/test does both. Each compares the page with this build's
# recorder.
set(OMBRELAY_WEB_SITE_DIR "${PROJECT_SOURCE_DIR}/build-web/site"
    CACHE PATH "The built web edition that the browser tests serve")
set(web_dir "${PROJECT_SOURCE_DIR}/web")
if(TARGET ombrelay-record AND EXISTS "${OMBRELAY_WEB_SITE_DIR}/index.html"
   AND EXISTS "${web_dir}/node_modules/playwright-core")
    file(GLOB web_tests CONFIGURE_DEPENDS "${web_dir}/tests/*.test.mjs")
    set(shots "${CMAKE_BINARY_DIR}/web-shots")
    file(MAKE_DIRECTORY "${shots}")
    foreach(file IN LISTS web_tests)
        get_filename_component(name "${file}" NAME_WE)
        add_test(NAME web_${name} COMMAND "${web_dir}/run-tests" "${file}")
        set_tests_properties(web_${name} PROPERTIES
            ENVIRONMENT "OMBRELAY_SITE_DIR=${OMBRELAY_WEB_SITE_DIR};OMBRELAY_RECORD=$<TARGET_FILE:ombrelay-record>;OMBRELAY_SHOT_DIR=${shots}"
            TIMEOUT 300)
    endforeach()
else()
    message(STATUS "Browser tests left out: no web edition in ${OMBRELAY_WEB_SITE_DIR} or no web/node_modules (scripts/test builds both)")
endif()

# The page's window and controls compiled natively, for tests without a browser.
add_library(ombrelay_web_shell STATIC
    "${web_dir}/src/Pixels.cpp" "${web_dir}/src/TempoBarGeometry.cpp"
    "${web_dir}/src/ControlPainters.cpp" "${web_dir}/src/WebEditor.cpp"
    "${web_dir}/src/WebStage.cpp")
target_include_directories(ombrelay_web_shell PUBLIC "${web_dir}/src")
target_link_libraries(ombrelay_web_shell PUBLIC ombrelay_core)
add_executable(test_web_stage "${web_dir}/tests/native/test_web_stage.cpp")
target_link_libraries(test_web_stage PRIVATE ombrelay_web_shell GTest::gtest_main)
add_test(NAME test_web_stage COMMAND test_web_stage)
