# The guide's pictures: docs/make records them again into a scratch folder and
# ombrelay-docs-check compares them with the committed ones, frame by frame.
add_library(ombrelay_gif_frames STATIC "${CMAKE_CURRENT_SOURCE_DIR}/GifFrames.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/GuideCheck.cpp")
target_include_directories(ombrelay_gif_frames PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(ombrelay_gif_frames PUBLIC ombrelay_record_lib)

add_executable(ombrelay-docs-check "${CMAKE_CURRENT_SOURCE_DIR}/docs_check.cpp")
target_link_libraries(ombrelay-docs-check PRIVATE ombrelay_gif_frames)

foreach(name IN ITEMS test_gif_frames test_guide_check test_record_crop)
    if(TARGET ${name})
        target_link_libraries(${name} PRIVATE ombrelay_gif_frames)
    endif()
endforeach()
if(TARGET test_gif_frames)
    target_link_libraries(test_gif_frames PRIVATE ombrelay_record_lib)
endif()

add_test(NAME docs_pictures_current
    COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/docs_pictures.sh" "$<TARGET_FILE:ombrelay-record>"
        "$<TARGET_FILE:ombrelay-docs-check>")
set_tests_properties(docs_pictures_current PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime"
    TIMEOUT 600)
