# test_assets compares the embedded files with the ones in the source tree.
target_compile_definitions(test_assets PRIVATE OMBRELAY_ASSET_DIR="${OMBRELAY_ASSET_DIR}")
