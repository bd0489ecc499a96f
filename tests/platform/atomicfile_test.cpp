// Files replaced whole: whichever step fails (the simulated board's full
// disk, knob disk.fail; a file size limit; a folder in the file's place),
// the old file stays as it was, nothing of the new one is left behind, and
// the failure is returned and said with the step and the reason. What
// stands in the file's place goes only by the rename. The temporaries of
// killed writes, and nothing else, are removed.
#include "platform/atomicfile.h"
#include "support/filesizelimit.h"
#include "support/filetext.h"
#include "support/simboardfixture.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Every entry of the folder, hidden ones too.
std::set<std::string> entries(const std::string &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string notWritten(const std::string &path, const std::string &reason)
{
    return "warning: \"" + path + "\" not written (" + reason + "): the file stays as it was\n";
}

class AtomicFileTest : public SimBoardFixture
{
protected:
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
        testing::internal::CaptureStdout();
        EXPECT_FALSE(AtomicFile::writeWhole(settings, text.data(), text.size(), &failure));
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(failure, "\"" + settings + "\" not written (" + step
                               + ": No space left on device): the file stays as it was");
        EXPECT_EQ(said, "warning: " + failure + "\n");
        EXPECT_EQ(readFile(settings), "<GlobalConfig>old</GlobalConfig>\n");
        // A file that was not there is not made either.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(AtomicFile::writeWhole(folder + "/P-01.XML", text.data(), text.size()));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  notWritten(folder + "/P-01.XML", std::string(step) + ": No space left on device"));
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
    testing::internal::CaptureStdout();
    EXPECT_FALSE(upload.write("second", 6));
    knob("disk.fail", "");
    EXPECT_FALSE(upload.write("third", 5)) << "nothing is taken after a failed step";
    EXPECT_FALSE(upload.commit());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), notWritten(file, "write: No space left on device"))
        << "said once";
    EXPECT_EQ(upload.errorString(), "write: No space left on device");
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(entries(m_files.dir()), std::set<std::string>{"upload.bin"});
}

// The bytes lie in a hidden temporary file beside the file, which can be
// read back before the commit; cancelled, it goes and the old file stays,
// and nothing is said, since nothing failed.
TEST(AtomicFile, TheNewBytesLieInAHiddenTemporaryUntilTheCommit)
{
    const TempFolder folder;
    const std::string file = folder.path("SHOW.XML");
    writeFile(file, "old");
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        AtomicFile show(file);
        ASSERT_TRUE(show.open());
        ASSERT_TRUE(show.write("new", 3));
        const std::string temporary = fs::path(show.temporaryPath()).filename().string();
        EXPECT_EQ(temporary.rfind(".SHOW.XML.unfinished-", 0), 0u) << temporary;
        EXPECT_TRUE(AtomicFile::isTemporaryName(temporary)) << temporary;
        EXPECT_EQ(entries(folder.dir()), (std::set<std::string>{"SHOW.XML", temporary}));
        EXPECT_EQ(readFile(show.temporaryPath()), "new");
        testing::internal::CaptureStdout();
        if (commit)
            EXPECT_TRUE(show.commit());
        else
            show.cancel();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(show.temporaryPath(), "");
        EXPECT_EQ(readFile(file), commit ? "new" : "old");
        EXPECT_EQ(entries(folder.dir()), std::set<std::string>{"SHOW.XML"});
    }
}

// Only the temporaries a write leaves are removed, once nothing wrote to
// them for the quiet time: a user's files beside a preset, whatever their
// names, a fresh temporary (a write under way) and a link stay.
TEST(AtomicFile, OnlyTheLeftoversOfKilledWritesAreRemoved)
{
    const TempFolder folder;
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    const struct
    {
        const char *name;
        bool removed;
    } cases[] = {
        {".P-01.XML.unfinished-aB3xYz", true},
        {".global.xml.unfinished-Q1w2E3", true},
        {"SHOW.XML", false},
        {"SHOW.XML.BACKUP", false},
        {"SHOW.XML.v2beta", false},
        {"P-01.XML.aB3xYz", false},
        {"P-01.XML.unfinished-aB3xYz", false},
        {".P-01.XML.unfinished-aB3xY", false},
        {".P-01.XML.unfinished-aB3xYz7", false},
        {".unfinished-aB3xYz", false},
        {".P-01.XML.unfinished-aB3-Yz", false},
    };
    std::set<std::string> kept;
    for (const auto &c : cases) {
        writeFile(folder.path(c.name), "x");
        fs::last_write_time(folder.path(c.name), old);
        if (!c.removed)
            kept.insert(c.name);
        EXPECT_EQ(AtomicFile::isTemporaryName(c.name), c.removed) << c.name;
    }
    const std::string fresh = ".P-02.XML.unfinished-abc123";
    writeFile(folder.path(fresh), "x");
    const std::string link = ".P-03.XML.unfinished-abc123";
    fs::create_symlink(folder.path("SHOW.XML"), folder.path(link));
    kept.insert({fresh, link});

    EXPECT_EQ(AtomicFile::removeLeftovers(folder.dir()), 2);
    EXPECT_EQ(entries(folder.dir()), kept);
    EXPECT_EQ(AtomicFile::removeLeftovers(folder.path("missing")), 0);
}

// A link in the file's place is replaced, never written through: it could
// lead to a device or out of the folder.
TEST(AtomicFile, ALinkInTheFilesPlaceIsReplacedNotFollowed)
{
    const TempFolder folder;
    writeFile(folder.path("elsewhere"), "old");
    fs::create_symlink(folder.path("elsewhere"), folder.path("global.xml"));
    ASSERT_TRUE(AtomicFile::writeWhole(folder.path("global.xml"), "new", 3));
    EXPECT_FALSE(fs::is_symlink(folder.path("global.xml")));
    EXPECT_EQ(readFile(folder.path("global.xml")), "new");
    EXPECT_EQ(readFile(folder.path("elsewhere")), "old");
    EXPECT_EQ(entries(folder.dir()), (std::set<std::string>{"elsewhere", "global.xml"}));
}

// Whatever else stands in the file's place goes only by the rename, once
// the new file is complete: a FIFO or a dangling link is replaced (the
// link's target is not made), a folder fails the rename and stays.
TEST(AtomicFile, WhatStandsInTheFilesPlaceGoesOnlyByTheRename)
{
    const TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.path("fifo.xml").c_str(), 0600), 0);
    fs::create_symlink(folder.path("missing"), folder.path("dangling.xml"));
    fs::create_directory(folder.path("folder.xml"));
    for (const char *name : {"fifo.xml", "dangling.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(AtomicFile::writeWhole(folder.path(name), "new", 3));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path(name))));
        EXPECT_EQ(readFile(folder.path(name)), "new");
    }
    testing::internal::CaptureStdout();
    const bool written = AtomicFile::writeWhole(folder.path("folder.xml"), "new", 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), notWritten(folder.path("folder.xml"), "rename: Is a directory"));
    EXPECT_FALSE(written);
    EXPECT_TRUE(fs::is_directory(folder.path("folder.xml")));
    EXPECT_EQ(entries(folder.dir()), (std::set<std::string>{"dangling.xml", "fifo.xml", "folder.xml"}));
}

// A write that fails (beyond the largest file the process may make, as on a
// full disk) keeps a link in the file's place and its target as they were:
// the link is not removed before the new file is complete.
TEST(AtomicFile, AFailedWriteKeepsALinkInTheFilesPlace)
{
    const TempFolder folder;
    writeFile(folder.path("elsewhere"), "old");
    fs::create_symlink(folder.path("elsewhere"), folder.path("global.xml"));
    const std::string text(5000, 'n');
    bool written = true;
    std::string out;
    {
        const FileSizeLimit fullDisk(1000);
        testing::internal::CaptureStdout();
        written = AtomicFile::writeWhole(folder.path("global.xml"), text.data(), text.size());
        out = testing::internal::GetCapturedStdout();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(out, notWritten(folder.path("global.xml"), "write: File too large"));
    EXPECT_TRUE(fs::is_symlink(folder.path("global.xml")));
    EXPECT_EQ(readFile(folder.path("elsewhere")), "old");
    EXPECT_EQ(entries(folder.dir()), (std::set<std::string>{"elsewhere", "global.xml"}));
}

// A regular file is replaced whole and keeps its permissions; a new one is
// made, also under the longest name a file may have; a folder that is not
// there fails at the open and says so.
TEST(AtomicFile, ARegularFileIsReplacedWholeAndAMissingFolderReported)
{
    const TempFolder folder;
    writeFile(folder.path("global.xml"), "old");
    ASSERT_EQ(::chmod(folder.path("global.xml").c_str(), 0640), 0);
    EXPECT_TRUE(AtomicFile::writeWhole(folder.path("global.xml"), "new", 3));
    const std::string large(100000, 'p');
    EXPECT_TRUE(AtomicFile::writeWhole(folder.path("P-01.XML"), large.data(), large.size()));
    const std::string longest = std::string(251, 'L') + ".XML";
    EXPECT_TRUE(AtomicFile::writeWhole(folder.path(longest), "first", 5));
    EXPECT_TRUE(AtomicFile::writeWhole(folder.path(longest), "second", 6));
    EXPECT_EQ(readFile(folder.path(longest)), "second");
    ASSERT_TRUE(fs::remove(folder.path(longest)));
    EXPECT_EQ(readFile(folder.path("global.xml")), "new");
    EXPECT_EQ(readFile(folder.path("P-01.XML")), large);
    struct stat status;
    ASSERT_EQ(::stat(folder.path("global.xml").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(folder.dir()), (std::set<std::string>{"P-01.XML", "global.xml"}));

    testing::internal::CaptureStdout();
    EXPECT_FALSE(AtomicFile::writeWhole(folder.path("gone/global.xml"), "new", 3));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              notWritten(folder.path("gone/global.xml"), "open: No such file or directory"));
}

// A copy replaces its destination whole; a source that cannot be read, or
// is no regular file (a FIFO is refused without waiting for a writer),
// leaves the destination as it was, and the failure is returned and said.
TEST(AtomicFile, ACopyIsWholeOrNothingAndSaysWhy)
{
    const TempFolder folder;
    const std::string large(200000, 'c');
    writeFile(folder.path("source"), large);
    ASSERT_EQ(::mkfifo(folder.path("fifo").c_str(), 0600), 0);
    fs::create_directory(folder.path("folder"));
    const std::string destination = folder.path("copy.xml");
    const struct
    {
        const char *source;
        const char *reason; // null: copied
    } cases[] = {
        {"source", nullptr},
        {"missing", "No such file or directory"},
        {"fifo", "not a regular file"},
        {"folder", "not a regular file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        writeFile(destination, "old");
        std::string failure;
        testing::internal::CaptureStdout();
        EXPECT_EQ(AtomicFile::copy(folder.path(c.source), destination, &failure), c.reason == nullptr);
        const std::string said = testing::internal::GetCapturedStdout();
        if (c.reason) {
            const std::string reason = "read \"" + folder.path(c.source) + "\": " + c.reason;
            EXPECT_EQ(said, notWritten(destination, reason));
            EXPECT_EQ("warning: " + failure + "\n", said);
        } else {
            EXPECT_EQ(said, "");
        }
        EXPECT_EQ(readFile(destination), c.reason ? "old" : large);
        EXPECT_EQ(entries(folder.dir()), (std::set<std::string>{"copy.xml", "fifo", "folder", "source"}));
    }
}

} // namespace
