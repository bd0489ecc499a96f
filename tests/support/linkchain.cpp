/*
 * Builds a chain of relative symbolic links inside one folder.
 */
#include "linkchain.h"

#include <filesystem>

namespace fs = std::filesystem;

void makeLinkChain(const std::string &path, int links, const std::string &target)
{
    const fs::path first(path);
    fs::create_directories(first.parent_path());
    const auto name = [&first](int i) {
        return i == 0 ? first.filename().string() : first.filename().string() + "." + std::to_string(i);
    };
    for (int i = 0; i < links; ++i) {
        // With links 3: path -> path.1 -> path.2 -> target. The names are relative, so each link
        // resolves within its folder.
        const std::string next = i + 1 < links ? name(i + 1) : target;
        fs::create_symlink(next, first.parent_path() / name(i));
    }
}
