#ifndef TESTS_PLATFORM_TESTSUPPORT_H
#define TESTS_PLATFORM_TESTSUPPORT_H

#include <string>
#include <vector>

// A simulated board in a fresh temporary folder, selected through
// INSTRUMENTS_SIMBOARD for the life of the object.
class TempBoard
{
public:
    explicit TempBoard(const std::string &boardConf = std::string());
    ~TempBoard();
    TempBoard(const TempBoard &) = delete;
    TempBoard &operator=(const TempBoard &) = delete;

    const std::string &dir() const { return m_dir; }
    std::string path(const std::string &relative) const { return m_dir + "/" + relative; }

private:
    std::string m_dir;
};

// A fresh temporary folder, removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &dir() const { return m_dir; }

private:
    std::string m_dir;
};

// Runs `program` with `args` (no shell) and returns its exit status, or -1
// when it did not exit normally; its standard output lands in `out`.
int runProgram(const std::string &program, const std::vector<std::string> &args, std::string *out = nullptr);

std::string readFile(const std::string &path);
void writeFile(const std::string &path, const std::string &text);

#endif
