#include "support/filetext.h"
#include "support/programrun.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SourceFile
{
    const char *path;
    const char *text;
};

// A small source tree with the folders of a few layers, checked as the
// build checks one layer.
class CheckIncludesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *folder : {"platform/qws", "platform/simboard", "utility", "hardware", "view", "tests"})
            writeFile(m_tree.path(std::string(folder) + "/.keep"), "");
    }

    ProgramResult check(const char *layer, const char *allowed, const std::vector<SourceFile> &files)
    {
        std::string list;
        for (const SourceFile &file : files) {
            writeFile(m_tree.path(file.path), file.text);
            list += file.path;
            list += "\n";
        }
        writeFile(m_tree.path("sources.txt"), list);
        return runProgram(CMAKE_PROGRAM, {"-DLAYER=" + std::string(layer), "-DALLOWED=" + std::string(allowed),
                                          "-DSOURCE_ROOT=" + m_tree.dir(),
                                          "-DSOURCES=" + m_tree.path("sources.txt"), "-P",
                                          CHECK_INCLUDES_SCRIPT});
    }

    TempFolder m_tree;
};

TEST_F(CheckIncludesTest, OnlyIncludesOfAllowedProjectFoldersPass)
{
    const struct
    {
        const char *include;
        bool passes;
    } cases[] = {
        {"#include \"hardware/gpio.h\"", true},            // its own folder
        {"#include \"utility/functiontrace.h\"", true},    // a layer below
        {"#include \"platform/devicefile.h\"", true},      // a layer below
        {"#include \"view/linuxfbdev.h\"", false},         // a layer above
        {"#include <view/widget.h>", false},               // whatever the brackets
        {"  #  include \"view/widget.h\"", false},         // whatever the spacing
        {"#include \"platform/simboard/simgpio.h\"", false}, // the simulated board is not the platform
        {"#include \"platform/qws/embeddedscreen.h\"", false}, // nor are the Qt stand-ins
        {"#include \"tests/support/tempboard.h\"", false}, // any folder of the tree counts
        {"#include <QtCore/QString>", true},               // not a project folder
        {"#include <mtd/mtd-user.h>", true},
        {"#include \"support/filetext.h\"", true},         // no such folder at the top
        {"// #include \"view/widget.h\"", true},           // a comment includes nothing
        {"#include \"../view/widget.h\"", false},         // a path that climbs
        {"#include \"utility/../view/widget.h\"", false}, // wherever it climbs
        {"#include \"/usr/include/stdio.h\"", false},     // a path from the root
        {"#include \"hardware/..hidden.h\"", true},       // dots in a name are no climb
    };
    for (const auto &c : cases) {
        const std::string text = std::string("#include \"hardware/a.h\"\n\n") + c.include + "\n";
        const ProgramResult result = check("hardware", "hardware,utility,platform", {{"hardware/a.cpp", text.c_str()}});
        EXPECT_EQ(result.status == 0, c.passes) << c.include << "\n" << result.err;
    }
}

TEST_F(CheckIncludesTest, EveryUpwardIncludeIsNamedWithItsFileAndLine)
{
    const ProgramResult result = check("hardware", "hardware,utility,platform",
                                       {{"hardware/touch.cpp", "#include \"hardware/touch.h\"\n\n"
                                                               "#include \"utility/profile.h\"\n"
                                                               "#include \"view/linuxfbdev.h\"\n"},
                                        {"hardware/geometry.h", "#ifndef G\n#define G\n#include \"view/fb.h\"\n#endif\n"},
                                        {"hardware/clean.cpp", "#include \"platform/devicefile.h\"\n"}});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("Layer hardware may include only hardware, utility, platform"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("hardware/touch.cpp:4: includes view/linuxfbdev.h from view/"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("hardware/geometry.h:3: includes view/fb.h from view/"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("clean.cpp"), std::string::npos) << result.err;
}

TEST_F(CheckIncludesTest, NestedPlatformFoldersPassWhereTheyAreAllowed)
{
    const ProgramResult result = check("platform", "platform,platform/simboard",
                                       {{"platform/simboard/simgpio.cpp", "#include \"platform/simboard/simgpio.h\"\n"
                                                                          "#include \"platform/devicefile.h\"\n"}});
    EXPECT_EQ(result.status, 0) << result.err;
}

} // namespace
