/*
 * Whole files are read and written in binary mode, so bytes pass unchanged; no failure is
 * reported.
 */
#include "filetext.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string &path, const std::string &bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    // A bare file name has no parent. A folder that cannot be made leaves the file unwritten.
    if (!parent.empty())
        std::filesystem::create_directories(parent, ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
