# Renders every sprite frame, the alternating sequences and the icon into one
# PNG for looking at the artwork: ombrelay-contactsheet OUTPUT.png
qt_add_executable(ombrelay-contactsheet ${CMAKE_CURRENT_SOURCE_DIR}/contactsheet.cpp)
target_link_libraries(ombrelay-contactsheet PRIVATE ombrelay_desktop)
