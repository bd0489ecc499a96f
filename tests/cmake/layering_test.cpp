/*
 * Checks the build's layering rules from LAYERING_SCRIPT by running CMake on small generated
 * projects and reading its exit status and output. LayeringTest writes one project and configures
 * it once per suite. Its tests then share that tree: each rewrites the three probe sources through
 * writeProbes and builds again, so each case's probe text replaces the last one. Every
 * LayeringTest test first asserts that the shared configuration succeeded, since its builds mean
 * nothing otherwise. The last test stands apart: it writes and configures a fresh project per case
 * and never builds, since its check fails at configuration.
 */
#include "support/filetext.h"
#include "support/programrun.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A small project of five layers built with the build's own layering rules:
// hardware at the bottom, the board nested in its folder above it, config
// over both, the instrument group nested in config's folder, and the menu at
// the top; a test program of the hardware layer beside them. One probe source
// of a layer, a header in a folder no library lists, and the test's source
// are rewritten case by case and the project is built again.
class LayeringTest : public ::testing::Test
{
protected:
    // Runs once before the suite's tests, so they all build in the same tree and build folder;
    // probes one test leaves behind are still on disk for the next, which is why each test
    // rewrites all three.
    static void SetUpTestSuite()
    {
        // Held by pointer so that TearDownTestSuite decides when it is destroyed, after the last
        // test of the suite.
        s_tree = new TempFolder;
        const struct
        {
            const char *path;
            const char *text;
        } files[] = {
            {"CMakeLists.txt",
             "cmake_minimum_required(VERSION 3.25)\n"
             "project(layers CXX)\n"
             "include(" LAYERING_SCRIPT ")\n"
             "instruments_layer(hardware FOLDER hardware SOURCES hardware/gpio.h hardware/gpio.cpp"
             " hardware/probe.cpp)\n"
             "instruments_layer(board FOLDER hardware/board SOURCES hardware/board/boardcontroller.h"
             " hardware/board/boardcontroller.cpp LAYERS hardware)\n"
             "instruments_layer(config FOLDER config SOURCES config/globalconfig.h config/probe.cpp"
             " LAYERS board hardware)\n"
             "instruments_layer(instrumentgroup FOLDER config/instrumentgroup"
             " SOURCES config/instrumentgroup/audiogroup.h config/instrumentgroup/audiogroup.cpp"
             " LAYERS config)\n"
             "instruments_layer(menu FOLDER menu SOURCES menu/mainmenu.h menu/mainmenu.cpp"
             " LAYERS instrumentgroup hardware)\n"
             "add_executable(test_hardware tests/hardware/probe_test.cpp)\n"
             "target_include_directories(test_hardware PRIVATE tests)\n"
             "target_link_libraries(test_hardware PRIVATE hardware)\n"
             "instruments_check_layer(test_hardware FOLDER tests CLIMBING_ONLY)\n"},
            {"hardware/gpio.h", "#pragma once\nint gpio();\n"},
            {"hardware/gpio.cpp", "#include \"hardware/gpio.h\"\nint gpio() { return 1; }\n"},
            {"hardware/board/boardcontroller.h", "#pragma once\nint boardController();\n"},
            {"hardware/board/boardcontroller.cpp",
             "#include \"hardware/board/boardcontroller.h\"\n#include \"hardware/gpio.h\"\n"
             "int boardController() { return gpio(); }\n"},
            {"hardware/extra/reach.h", "#pragma once\n#include \"menu/mainmenu.h\"\n"},
            {"config/globalconfig.h", "#pragma once\nint globalConfig();\n"},
            {"config/instrumentgroup/audiogroup.h", "#pragma once\nint audioGroup();\n"},
            {"config/instrumentgroup/audiogroup.cpp",
             "#include \"config/instrumentgroup/audiogroup.h\"\nint audioGroup() { return 3; }\n"},
            {"menu/mainmenu.h", "#pragma once\nint mainMenu();\n"},
            {"menu/mainmenu.cpp", "#include \"menu/mainmenu.h\"\n#include \"hardware/gpio.h\"\n"
                                  "#include \"config/instrumentgroup/audiogroup.h\"\n"
                                  "int mainMenu() { return gpio() + audioGroup(); }\n"},
        };
        for (const auto &file : files)
            writeFile(s_tree->path(file.path), file.text);
        // Every source the project lists must exist before CMake configures, so the probes start
        // out empty and harmless.
        writeProbes("", "", "");
        // Kept rather than asserted here: each test asserts its status first, so a failed
        // configuration is reported, with CMake's output, by each test that relies on it.
        s_configured = runProgram(CMAKE_PROGRAM, {"-S", s_tree->dir(), "-B", s_tree->path("build"), "-G",
                                                  GENERATOR, "-DCMAKE_CXX_COMPILER=" CXX_COMPILER});
    }

    static void TearDownTestSuite()
    {
        delete s_tree;
        // Reset so that no later use reaches the deleted folder.
        s_tree = nullptr;
    }

    // The probes: lines at the top of a hardware source, of a config source
    // and of the hardware layer's test.
    static void writeProbes(const std::string &hardware, const std::string &config, const std::string &test)
    {
        // The newline after the probe text puts the function on a line of its own, also when the
        // probe ends without one or is empty.
        writeFile(s_tree->path("hardware/probe.cpp"), hardware + "\nint hardwareProbe() { return 0; }\n");
        writeFile(s_tree->path("config/probe.cpp"), config + "\nint configProbe() { return 0; }\n");
        writeFile(s_tree->path("tests/hardware/probe_test.cpp"), test + "\nint main() { return 0; }\n");
    }

    static ProgramResult build()
    {
        // Builds whatever probes are on disk now, in the folder SetUpTestSuite configured.
        return runProgram(CMAKE_PROGRAM, {"--build", s_tree->path("build")});
    }

    static TempFolder *s_tree;
    // The shared configuration's result, read by each test before it builds.
    static ProgramResult s_configured;
};

// Out-of-class definitions of the static members; s_tree stays null until the suite starts.
TempFolder *LayeringTest::s_tree = nullptr;
ProgramResult LayeringTest::s_configured;

TEST_F(LayeringTest, IncludesOfTheOwnLayerAndTheLayersBelowBuild)
{
    ASSERT_EQ(s_configured.status, 0) << s_configured.out << s_configured.err;
    // The bare "gpio.h" resolves beside hardware/probe.cpp itself, in its own layer, and config
    // reaches the nested board because config's LAYERS list names board.
    writeProbes("#include \"hardware/gpio.h\"\n#include \"gpio.h\"",
                "#include \"config/globalconfig.h\"\n#include \"hardware/board/boardcontroller.h\"",
                "#include \"hardware/gpio.h\"");
    const ProgramResult result = build();
    EXPECT_EQ(result.status, 0) << result.out << result.err;
}

TEST_F(LayeringTest, EveryFormOfAnUpwardIncludeFailsTheBuild)
{
    ASSERT_EQ(s_configured.status, 0) << s_configured.out << s_configured.err;
    // Built at run time because the tree's folder is known only once the suite has made it.
    const std::string absolute = "#include \"" + s_tree->path("menu/mainmenu.h") + "\"";
    const struct
    {
        const char *form;
        std::string hardware;
        std::string config;
        std::string test;
        const char *reason; // what the failed build names
    } cases[] = {
        {"a path that climbs", "#include \"../menu/mainmenu.h\"", "", "", "climbs out of the include folders"},
        {"a path from the root", absolute, "", "", "climbs out of the include folders"},
        {"the nested board from hardware/", "#include \"board/boardcontroller.h\"", "", "",
         "board/boardcontroller.h"},
        {"the nested board by its full path", "#include \"hardware/board/boardcontroller.h\"", "", "",
         "hardware/board/boardcontroller.h"},
        {"the nested group from config/", "", "#include \"instrumentgroup/audiogroup.h\"", "",
         "instrumentgroup/audiogroup.h"},
        {"a macro", "#define UPWARD \"menu/mainmenu.h\"\n#include UPWARD", "", "", "menu/mainmenu.h"},
        {"a header no library lists", "#include \"hardware/extra/reach.h\"", "", "", "hardware/extra/reach.h"},
        {"a test of a lower layer", "", "", "#include \"menu/mainmenu.h\"", "menu/mainmenu.h"},
        {"a test's path that climbs", "", "", "#include \"../menu/mainmenu.h\"", "climbs out of the include folders"},
    };
    // Each case writes all three probes, so a line left from the case before cannot make this one
    // fail.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        writeProbes(c.hardware, c.config, c.test);
        const ProgramResult result = build();
        EXPECT_NE(result.status, 0) << result.out << result.err;
        // Output and error are searched together, since the reason may be printed on either.
        EXPECT_NE((result.out + result.err).find(c.reason), std::string::npos) << result.out << result.err;
    }
}

// Include forms the text scan cannot read, each climbing out of the view to
// the menu's header in the tree (the build folder lies inside the tree, as
// build/asan does): the compiler's own list of what it read fails the build.
TEST_F(LayeringTest, ClimbingIncludesInAnyFormFailTheBuildByWhatTheCompilerRead)
{
    ASSERT_EQ(s_configured.status, 0) << s_configured.out << s_configured.err;
    // From build/layers/hardware/hardware/ and from tests/hardware/.
    const std::string fromView = "\"../../../../menu/mainmenu.h\"";
    const std::string fromTest = "\"../../menu/mainmenu.h\"";
    const struct
    {
        const char *form;
        std::string hardware;
        std::string test;
    } cases[] = {
        {"a macro holding the path", "#define UPPER " + fromView + "\n#include UPPER", ""},
        {"the digraph of #", "%:include " + fromView, ""},
        {"a line splice after #include", "#include \\\n" + fromView, ""},
        {"a comment between #include and the path", "#include /* the menu */ " + fromView, ""},
        {"#import", "#import " + fromView, ""},
        {"a test's macro holding the path", "", "#define UPPER " + fromTest + "\n#include UPPER"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        // Config's probe stays empty: every form here is placed in the hardware source or in the
        // test.
        writeProbes(c.hardware, "", c.test);
        const ProgramResult result = build();
        EXPECT_NE(result.status, 0) << result.out << result.err;
        // Every form expects the same message, naming the header by its path in the tree.
        EXPECT_NE((result.out + result.err).find("menu/mainmenu.h, a header outside the include folders of its library"),
                  std::string::npos)
            << result.out << result.err;
    }
    // Empty probes build again, showing the failures came from the probes alone, and leave the
    // shared tree fit for the suite's other tests.
    writeProbes("", "", "");
    const ProgramResult clean = build();
    EXPECT_EQ(clean.status, 0) << clean.out << clean.err;
}

// A test program tests one layer: the hardware layer's program of a project
// of three layers (hardware, config over it, the menu at the top) and a
// test-support library over the menu, configured once per case. The program's
// links come after its layer is declared: the check waits for the whole
// project.
TEST(TestProgramLayersTest, ATestProgramReachingALayerAboveItsOwnFailsTheConfiguration)
{
    const struct
    {
        const char *form;
        const char *links;
        const char *above;
        const char *reason; // what the failed configuration names, or nullptr where it passes
    } cases[] = {
        {"its own layer", "hardware", "", nullptr},
        {"a layer above", "hardware config", "", "links layers above it: config (through config)"},
        {"a layer above through a test-support library", "hardware supportmenu", "",
         "links layers above it: menu (through supportmenu)"},
        {"a layer above it is still let reach", "hardware supportmenu", " ABOVE menu", nullptr},
        {"a layer above it no longer reaches", "hardware", " ABOVE menu", "no longer reaches menu: take it off its ABOVE list"},
        {"a layer above through a generator expression", "hardware $<1:config>", "",
         "links through generator expressions, which the check cannot follow: $<1:config>"},
        {"a generator expression through a test-support library", "hardware supportexpression", "",
         "links through generator expressions, which the check cannot follow: $<1:menu>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        // A fresh tree per case, destroyed at the end of each pass, since the project's text
        // differs from case to case and no configuration may carry over.
        TempFolder tree;
        // c.above lands inside the instruments_test_layer call as extra arguments, and the links
        // follow that call, after the layer is declared.
        writeFile(tree.path("CMakeLists.txt"),
                  std::string("cmake_minimum_required(VERSION 3.25)\n"
                              "project(layers CXX)\n"
                              "include(" LAYERING_SCRIPT ")\n"
                              "instruments_layer(hardware FOLDER hardware SOURCES hardware/gpio.cpp)\n"
                              "instruments_layer(config FOLDER config SOURCES config/globalconfig.cpp"
                              " LAYERS hardware)\n"
                              "instruments_layer(menu FOLDER menu SOURCES menu/mainmenu.cpp LAYERS config)\n"
                              "add_library(supportmenu STATIC tests/support/menufixture.cpp)\n"
                              "target_link_libraries(supportmenu PUBLIC menu)\n"
                              "add_library(supportexpression STATIC tests/support/menufixture.cpp)\n"
                              "target_link_libraries(supportexpression PUBLIC $<1:menu>)\n"
                              "add_executable(test_hardware tests/hardware/probe_test.cpp)\n"
                              "instruments_test_layer(test_hardware LAYERS hardware")
                      + c.above + ")\ntarget_link_libraries(test_hardware PRIVATE " + c.links + ")\n");
        // Only configuration runs, so one declaration is enough text for every source; CMake just
        // needs the files to exist.
        for (const char *source : {"hardware/gpio.cpp", "config/globalconfig.cpp", "menu/mainmenu.cpp",
                                   "tests/support/menufixture.cpp", "tests/hardware/probe_test.cpp"})
            writeFile(tree.path(source), "int probe();\n");
        // Configures only: the link check fails the configuration, so no build is run.
        const ProgramResult result = runProgram(CMAKE_PROGRAM, {"-S", tree.dir(), "-B", tree.path("build"), "-G",
                                                                GENERATOR, "-DCMAKE_CXX_COMPILER=" CXX_COMPILER});
        // A case with no reason must configure cleanly, and has nothing more to check.
        if (!c.reason) {
            EXPECT_EQ(result.status, 0) << result.out << result.err;
            continue;
        }
        EXPECT_NE(result.status, 0) << result.out << result.err;
        // The failure must also print the case's reason, so a configuration failing for another
        // cause does not pass.
        EXPECT_NE((result.out + result.err).find(c.reason), std::string::npos) << result.out << result.err;
    }
}

} // namespace
