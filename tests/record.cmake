# The recorder's tests drive its library directly; test_record_cli runs the
# program itself.
file(GLOB record_test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/test_record*.cpp")
foreach(source IN LISTS record_test_sources)
    get_filename_component(name "${source}" NAME_WE)
    target_link_libraries(${name} PRIVATE ombrelay_record_lib)
endforeach()
if(TARGET test_record_cli)
    add_dependencies(test_record_cli ombrelay-record)
    target_compile_definitions(test_record_cli PRIVATE
        OMBRELAY_RECORD_PROGRAM="$<TARGET_FILE:ombrelay-record>")
endif()
