#ifndef TESTS_SUPPORT_TEMPFOLDER_H
#define TESTS_SUPPORT_TEMPFOLDER_H

#include <string>

// A fresh folder below the system's temporary folder, removed with the object.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::string &dir() const { return m_dir; }
    std::string path(const std::string &relative) const { return m_dir + "/" + relative; }

private:
    std::string m_dir;
};

#endif
