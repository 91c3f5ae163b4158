#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// The embedded files as the build writes them (cmake/EmbedAssets.cmake); read
// them through platform/Assets.h.
struct AssetFile {
    std::string_view path;
    const unsigned char* bytes;
    size_t size;
};

std::span<const AssetFile> assetTable();
