# ombrelay-frames: one actor's sprite frames with their numbers, as a GIF for
# the scripting guide (docs/make).
add_executable(ombrelay-frames ${CMAKE_CURRENT_SOURCE_DIR}/frames.cpp)
target_link_libraries(ombrelay-frames PRIVATE ombrelay_record_lib)
