// The check that every source and header compiles on its own, run on a small
// project built in batches as the test command builds: a source and a
// header that use what only an earlier file of their batch included build
// there, and the check names them.
#include "support/filetext.h"
#include "support/programrun.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One library of three sources in one batch: the first includes <vector>,
// the second uses a vector without including it; the third includes
// <string> and then a header that uses a string without including it.
class CompileAloneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::string(GENERATOR) != "Ninja")
            GTEST_SKIP() << "the check reads ninja's list of what each compile read";
        writeFile(m_tree.path("CMakeLists.txt"),
                  "cmake_minimum_required(VERSION 3.25)\n"
                  "project(alone CXX)\n"
                  "set(CMAKE_EXPORT_COMPILE_COMMANDS ON)\n"
                  "set(CMAKE_UNITY_BUILD ON)\n"
                  "set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)\n"
                  "add_library(batch STATIC first.cpp second.cpp third.cpp)\n"
                  "target_include_directories(batch PRIVATE include)\n");
        writeFile(m_tree.path("first.cpp"), "#include <vector>\nint first() { return int(std::vector<int>(1).size()); }\n");
        writeFile(m_tree.path("third.cpp"), "#include <string>\n#include \"named.h\"\nint third() { return named(); }\n");
    }

    // Writes the second source and the header, builds and runs the check.
    ProgramResult check(const std::string &secondIncludes, const std::string &headerIncludes)
    {
        writeFile(m_tree.path("second.cpp"),
                  secondIncludes + "int second() { return int(std::vector<char>(2).size()); }\n");
        writeFile(m_tree.path("include/named.h"),
                  "#ifndef NAMED_H\n#define NAMED_H\n" + headerIncludes
                      + "inline int named() { return int(std::string(\"abc\").size()); }\n#endif\n");
        const ProgramResult configured = runProgram(
            CMAKE_PROGRAM, {"-S", m_tree.dir(), "-B", m_tree.path("build"), "-G", GENERATOR,
                            "-DCMAKE_CXX_COMPILER=" CXX_COMPILER});
        EXPECT_EQ(configured.status, 0) << configured.out << configured.err;
        const ProgramResult built = runProgram(CMAKE_PROGRAM, {"--build", m_tree.path("build")});
        EXPECT_EQ(built.status, 0) << built.out << built.err;
        return runProgram(COMPILE_ALONE_SCRIPT, {m_tree.path("build"), "--source-root", m_tree.dir()});
    }

    TempFolder m_tree;
};

TEST_F(CompileAloneTest, NamesEachFileThatCompilesOnlyInItsBatch)
{
    const struct
    {
        const char *form;
        const char *secondIncludes;
        const char *headerIncludes;
        std::vector<std::string> named; // the files the check names, none where it passes
    } cases[] = {
        {"a source and a header leaning on their batch", "", "", {"second.cpp", "include/named.h"}},
        {"a source leaning on its batch", "", "#include <string>\n", {"second.cpp"}},
        {"a header leaning on its includers", "#include <vector>\n", "", {"include/named.h"}},
        {"every file whole", "#include <vector>\n", "#include <string>\n", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        const ProgramResult result = check(c.secondIncludes, c.headerIncludes);
        EXPECT_EQ(result.status, c.named.empty() ? 0 : 1) << result.out << result.err;
        for (const std::string &file : c.named)
            EXPECT_NE(result.out.find(file + " does not compile on its own"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(std::to_string(c.named.size()) + " failed"), std::string::npos) << result.out;
        // The build compiled the batch's first source alone itself.
        EXPECT_EQ(result.out.find("first.cpp"), std::string::npos) << result.out;
    }
}

} // namespace
