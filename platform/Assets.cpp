/*
 * Finds embedded files by comparing the whole path with each table entry; the views returned point
 * straight into the table's bytes, without a copy.
 */
#include "platform/Assets.h"

#include "platform/AssetTable.h"

namespace {

const AssetFile* find(std::string_view path) {
    // A few dozen files, looked up while the window is built.
    for (const AssetFile& file : assetTable())
        if (file.path == path) return &file;
    return nullptr;
}

} // namespace

bool hasAsset(std::string_view path) {
    return find(path) != nullptr;
}

std::string_view asset(std::string_view path) {
    // A file of zero bytes and an unknown path both give an empty view; hasAsset() tells them
    // apart.
    const AssetFile* file = find(path);
    return file ? std::string_view(reinterpret_cast<const char*>(file->bytes), file->size)
                : std::string_view();
}

std::vector<std::string_view> assetPaths() {
    std::vector<std::string_view> paths;
    for (const AssetFile& file : assetTable())
        paths.push_back(file.path);
    return paths;
}
