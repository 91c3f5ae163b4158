// The files under assets/ as the build embeds them.

#include "platform/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

const std::filesystem::path assetFolder = OMBRELAY_ASSET_DIR;

// Binary mode keeps line ends and bytes above 127 as they are on disk, which the byte comparison
// needs.
std::string contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Assets, EmbedEveryArtAndScriptFileByteForByte) {
    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetFolder)) {
        // Relative, with forward slashes on every platform, as in "sprites/igirl/0.xpm".
        const std::string path = entry.path().lexically_relative(assetFolder).generic_string();
        // Only the build file at the top of the folder is left out; one in a subfolder would count
        // as an asset.
        if (entry.is_regular_file() && path != "CMakeLists.txt") onDisk.insert(path);
    }
    std::set<std::string> embedded;
    for (std::string_view path : assetPaths())
        embedded.insert(std::string(path));
    EXPECT_EQ(embedded, onDisk);
    for (const std::string& path : onDisk) {
        // Asked first because asset() is empty for an unknown path too.
        ASSERT_TRUE(hasAsset(path)) << path;
        EXPECT_EQ(asset(path), contents(assetFolder / path)) << path;
    }
    // Two empty sets would be equal, so this catches a wrong or empty folder.
    EXPECT_GT(onDisk.size(), 20u);
}

TEST(Assets, OtherPathsAreMissing) {
    // Lookup is exact: folders, a leading slash, another case or a missing extension all miss.
    for (const char* path : {"", "sprites", "sprites/igirl", "sprites/igirl/13.xpm",
                             "/sprites/igirl/0.xpm", "Sprites/igirl/0.xpm", "script/builtin"}) {
        EXPECT_FALSE(hasAsset(path)) << path;
        EXPECT_TRUE(asset(path).empty()) << path;
    }
}

} // namespace
