# test_record_cli runs the README's recorder example exactly as written.
if(TARGET test_record_cli)
    target_compile_definitions(test_record_cli PRIVATE
        OMBRELAY_README="${PROJECT_SOURCE_DIR}/README.md")
endif()
