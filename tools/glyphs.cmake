# Writes the surface's glyph and ellipse data from the font as the platform's painter draws it:
# ombrelay-make-glyphs OUTPUT_DIR. The output is checked in under platform/ (a build without Qt
# needs it), so the build itself never runs this; the glyph_data_current test checks it is current.
qt_add_executable(ombrelay-make-glyphs ${CMAKE_CURRENT_SOURCE_DIR}/make_glyphs.cpp)
target_link_libraries(ombrelay-make-glyphs PRIVATE ombrelay_desktop)
