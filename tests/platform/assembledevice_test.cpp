/*
 * Runs the device assembly script on a build folder made up in a temporary folder, then checks the
 * device folder it lays out in a second temporary folder. The first test gives the build one
 * program and one tool in its own folder. It checks the folders, executables, placeholder DSP and
 * FPGA images, board programs and board.conf, then runs the script again to see that earlier edits
 * survive. The second test checks that per-language translation files from the build reach their
 * language folders.
 */
#include "support/filetext.h"
#include "support/programrun.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// TEST_SOURCE_DIR comes from the build; each run passes the source folder, the build folder and
// the device folder, in that order.
const std::string assembleScript = std::string(TEST_SOURCE_DIR) + "/scripts/assemble-device.sh";

// True only if stat succeeds, the path is a regular file and the owner-execute bit is set, so a
// folder or a missing path gives false.
bool isExecutable(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

// The device folder as the programs expect it, from app/bin: every relative
// path of the system resolves, and board/ is a complete simulated board.
TEST(AssembleDevice, LaysOutTheDeviceFolder)
{
    TempFolder binary;
    TempFolder target;
    // Nothing creates this folder beforehand, so the script has to make it.
    const std::string device = target.dir() + "/device";
    // A built program and a tool in its own folder; a missing one is skipped.
    writeFile(binary.dir() + "/instruments", "#!/bin/sh\n");
    fs::create_directories(binary.dir() + "/tools/bootenv");
    writeFile(binary.dir() + "/tools/bootenv/bootenv", "#!/bin/sh\n");
    // Mode 0755 makes both files executable, so the later isExecutable checks test what the script
    // kept.
    chmod((binary.dir() + "/instruments").c_str(), 0755);
    chmod((binary.dir() + "/tools/bootenv/bootenv").c_str(), 0755);

    ASSERT_EQ(runProgram(assembleScript, {TEST_SOURCE_DIR, binary.dir(), device}).status, 0);

    for (const char *folder : {"app/bin", "app/dsp", "app/dsp-sdi", "app/fpga", "app/scale", "app/fonts/fastfont",
                               "app/language", "app/webinterface", "app/icons", "app/images", "app/demowave",
                               "app/testpresets", "app/oem", "configfs", "board", "board/bin", "board/dev",
                               "board/tmp"})
        EXPECT_TRUE(fs::is_directory(device + "/" + folder)) << folder;
    // The tool from tools/bootenv/ is expected flat in app/bin beside the program.
    EXPECT_TRUE(isExecutable(device + "/app/bin/instruments"));
    EXPECT_TRUE(isExecutable(device + "/app/bin/bootenv"));
    // No presetconv was put in the build folder, so the script must skip it and still exit with
    // status 0.
    EXPECT_FALSE(fs::exists(device + "/app/bin/presetconv"));
    // ../../configfs/ from app/bin is the device's configfs/.
    EXPECT_TRUE(fs::equivalent(device + "/app/bin/../../configfs", device + "/configfs"));

    for (const char *image : {"BASISA.PBL", "BASISB.PBL", "MULTICOR.PBL", "RTA.PBL", "VECSCOPE.PBL", "VECDUAL.PBL"}) {
        for (const char *folder : {"dsp", "dsp-sdi"}) {
            const std::string content = readFile(device + "/app/" + folder + "/" + image);
            // Each placeholder image must have a size that is a multiple of 4 bytes.
            EXPECT_EQ(content.size() % 4, 0u) << folder << "/" << image;
            // Each image must contain its own relative path, e.g. "dsp-sdi/RTA.PBL", so no two
            // placeholders are alike.
            EXPECT_NE(content.find(std::string(folder) + "/" + image), std::string::npos) << content;
        }
    }
    for (const char *image : {"kv5-sdi.rbf", "kv5-sdi-16.rbf"})
        EXPECT_FALSE(readFile(device + "/app/fpga/" + image).empty()) << image;

    for (const char *program : {"reboot", "sync", "mount", "umount", "losetup", "modprobe", "insmod", "rmmod", "rm",
                                "cp", "ifconfig", "route", "firmware-update"})
        EXPECT_TRUE(isExecutable(device + "/board/bin/" + program)) << program;
    // These two must also be in board/sbin, not only in board/bin.
    for (const char *program : {"rmmod", "insmod"})
        EXPECT_TRUE(isExecutable(device + "/board/sbin/" + program)) << program;
    EXPECT_TRUE(fs::is_regular_file(device + "/board/board.conf"));

    // Assembling again keeps the knobs someone set and what the programs wrote.
    writeFile(device + "/board/board.conf", "gpio.123=0\n");
    writeFile(device + "/configfs/global.xml", "<GlobalConfig/>");
    writeFile(device + "/app/dsp/RTA.PBL", "a real image");
    // This second run goes over the device folder just edited.
    ASSERT_EQ(runProgram(assembleScript, {TEST_SOURCE_DIR, binary.dir(), device}).status, 0);
    EXPECT_EQ(readFile(device + "/board/board.conf"), "gpio.123=0\n");
    EXPECT_EQ(readFile(device + "/configfs/global.xml"), "<GlobalConfig/>");
    EXPECT_EQ(readFile(device + "/app/dsp/RTA.PBL"), "a real image");
}

// Each language's translation file, as the build compiles it below
// language/<id>/, lands in the language's folder beside its help pages.
TEST(AssembleDevice, TakesTheTranslationFilesOfTheBuild)
{
    TempFolder binary;
    TempFolder target;
    const std::string device = target.dir() + "/device";
    for (const char *language : {"en", "de"}) {
        fs::create_directories(binary.dir() + "/language/" + language);
        // Each file's text names its language, so a swap between en and de would show.
        writeFile(binary.dir() + "/language/" + language + "/instruments.qm", std::string("qm of ") + language);
    }

    ASSERT_EQ(runProgram(assembleScript, {TEST_SOURCE_DIR, binary.dir(), device}).status, 0);

    for (const char *language : {"en", "de"}) {
        const std::string folder = device + "/app/language/" + language;
        EXPECT_EQ(readFile(folder + "/instruments.qm"), std::string("qm of ") + language);
        // No help pages were put in the build folder, so the script must supply them from
        // elsewhere.
        EXPECT_TRUE(fs::is_regular_file(folder + "/help/index.html")) << folder;
    }
}

} // namespace
