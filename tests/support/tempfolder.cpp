/*
 * Makes a uniquely named folder under the system temporary folder with mkdtemp and removes it
 * recursively on destruction.
 */
#include "tempfolder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    const std::string pattern = (fs::temp_directory_path() / "instruments-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp rewrites the XXXXXX in the writable, null-terminated copy; on failure m_dir stays
    // empty and the destructor removes nothing.
    if (mkdtemp(name.data()))
        m_dir = name.data();
}

TempFolder::~TempFolder()
{
    // The error_code form keeps remove_all from throwing out of a destructor.
    std::error_code ignored;
    if (!m_dir.empty())
        fs::remove_all(m_dir, ignored);
}
