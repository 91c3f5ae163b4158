# The checked-in glyph and ellipse data against what the generator makes of the font today.
if(TARGET ombrelay-make-glyphs)
    add_test(NAME glyph_data_current
        COMMAND "${CMAKE_COMMAND}"
            -DGENERATOR=$<TARGET_FILE:ombrelay-make-glyphs>
            -DCHECKED_IN=${PROJECT_SOURCE_DIR}/platform
            -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/glyph_data
            -P "${PROJECT_SOURCE_DIR}/cmake/CheckGlyphData.cmake")
    set_tests_properties(glyph_data_current PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime"
        TIMEOUT 120)
endif()
