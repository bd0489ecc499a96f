// Files replaced whole on the simulated board's full disk (knob disk.fail):
// whichever step the disk refuses, the old file stays as it was, nothing of
// the new one is left behind, and the failure names the step and the reason.
#include "platform/atomicfile.h"
#include "support/filetext.h"
#include "support/simboardfixture.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

class AtomicFileTest : public SimBoardFixture
{
protected:
    std::set<std::string> entries(const std::string &folder) const
    {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    TempFolder m_files;
};

TEST_F(AtomicFileTest, EveryStepTheFullDiskRefusesKeepsTheOldFile)
{
    const std::string folder = m_files.dir();
    const std::string settings = folder + "/global.xml";
    const std::string text(20000, 's');
    for (const char *step : {"open", "write", "sync", "close", "rename"}) {
        SCOPED_TRACE(step);
        writeFile(settings, "<GlobalConfig>old</GlobalConfig>\n");
        knob("disk.fail", step);
        std::string failure;
        EXPECT_FALSE(AtomicFile::writeWhole(settings, text.data(), text.size(), &failure));
        EXPECT_EQ(failure, "\"" + settings + "\" not written (" + step
                               + ": No space left on device): the file stays as it was");
        EXPECT_EQ(readFile(settings), "<GlobalConfig>old</GlobalConfig>\n");
        // A file that was not there is not made either.
        EXPECT_FALSE(AtomicFile::writeWhole(folder + "/P-01.XML", text.data(), text.size(), nullptr));
        EXPECT_EQ(entries(folder), std::set<std::string>{"global.xml"});
    }
    knob("disk.fail", "");
    EXPECT_TRUE(AtomicFile::writeWhole(settings, text.data(), text.size(), nullptr));
    EXPECT_EQ(readFile(settings), text);
}

// The knob is read at every step: a disk that fills while a file is written
// stops that file at its next write, and one emptied lets the next file in.
TEST_F(AtomicFileTest, ADiskThatFillsDuringTheWriteStopsTheFile)
{
    const std::string file = m_files.path("upload.bin");
    writeFile(file, "old");
    AtomicFile upload(file);
    ASSERT_TRUE(upload.open());
    EXPECT_TRUE(upload.write("first ", 6));
    knob("disk.fail", "write");
    EXPECT_FALSE(upload.write("second", 6));
    knob("disk.fail", "");
    EXPECT_FALSE(upload.write("third", 5)) << "nothing is taken after a failed step";
    EXPECT_FALSE(upload.commit());
    EXPECT_EQ(upload.errorString(), "write: No space left on device");
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(entries(m_files.dir()), std::set<std::string>{"upload.bin"});
}

} // namespace
