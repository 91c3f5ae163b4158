# Script mode: runs the glyph generator into a scratch folder and fails unless its output equals
# the checked-in files, so a change of the font or the generator cannot drift silently.
#   cmake -DGENERATOR=... -DCHECKED_IN=<source>/platform -DSCRATCH=<folder> -P CheckGlyphData.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ombrelay-make-glyphs failed: ${result}")
endif()
set(stale "")
foreach(name GlyphData.cpp EllipseData.cpp)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
        "${SCRATCH}/${name}" "${CHECKED_IN}/${name}" RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        list(APPEND stale "${name}")
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "Out of date in ${CHECKED_IN}: ${stale}. The generator wrote "
        "${SCRATCH}; regenerate with: ${GENERATOR} ${CHECKED_IN}")
endif()
