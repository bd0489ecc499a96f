// The helpers for the files the unit keeps its settings and presets in:
// reading only regular files, and the leftovers of killed atomic writes.
#include "support/filesizelimit.h"
#include "support/tempfolder.h"
#include "utility/atomicfile.h"
#include "utility/regularfile.h"
#include "utility/warnonce.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace {

QString qPath(const TempFolder &folder, const std::string &name)
{
    return QString::fromStdString(folder.path(name));
}

} // namespace

// A FIFO without a writer, a device and a folder are refused without
// blocking; a regular file is read up to the bound, and not past it.
TEST(RegularFile, OnlyRegularFilesWithinTheBoundAreRead)
{
    const TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.path("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/urandom", folder.path("random"));
    std::filesystem::create_directory(folder.path("folder"));
    std::ofstream(folder.path("ten")) << "0123456789";
    struct Case
    {
        const char *name;
        qint64 bound;
        bool read;
    };
    const Case cases[] = {
        {"fifo", 100, false},  {"random", 100, false}, {"folder", 100, false},
        {"missing", 100, false}, {"ten", 10, true},     {"ten", 9, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = "old";
        EXPECT_EQ(readRegularFile(qPath(folder, c.name), c.bound, &bytes), c.read);
        EXPECT_EQ(bytes, c.read ? QByteArray("0123456789") : QByteArray());
        QFile file(qPath(folder, c.name));
        EXPECT_EQ(openRegularFile(file), c.name == std::string("ten"));
    }
}

// Temporaries of the given ending that nothing wrote to for the quiet time
// go; a fresh one (a write under way), other files and other endings stay.
TEST(AtomicFile, LeftoversOfKilledWritesAreRemoved)
{
    const TempFolder folder;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const char *name : {"P-01.XML.aB3xYz", "LOW.xml.Q1w2E3", "P-02.XML.abc123", "P-01.XML", "NOTES.TXT.aB3xYz",
                             "P-03.XML.toolong7", "P-04.XML.short"}) {
        std::ofstream(folder.path(name)) << "x";
        if (std::string(name) != "P-02.XML.abc123")
            std::filesystem::last_write_time(folder.path(name), old);
    }
    EXPECT_EQ(removeAtomicWriteLeftovers(QString::fromStdString(folder.dir()), QStringLiteral(".XML")), 2);
    EXPECT_EQ(QDir(QString::fromStdString(folder.dir())).entryList(QDir::Files, QDir::Name),
              QStringList({"NOTES.TXT.aB3xYz", "P-01.XML", "P-02.XML.abc123", "P-03.XML.toolong7",
                           "P-04.XML.short"}));
}

// A link in the file's place is replaced, never written through: it could
// lead to a device or out of the folder.
TEST(AtomicFile, ALinkInTheFilesPlaceIsReplacedNotFollowed)
{
    const TempFolder folder;
    std::ofstream(folder.path("elsewhere")) << "old";
    std::filesystem::create_symlink(folder.path("elsewhere"), folder.path("global.xml"));
    ASSERT_TRUE(writeFileAtomically(qPath(folder, "global.xml"), "new"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder.path("global.xml")));
    QByteArray bytes;
    EXPECT_TRUE(readRegularFile(qPath(folder, "global.xml"), 100, &bytes));
    EXPECT_EQ(bytes, "new");
    EXPECT_TRUE(readRegularFile(qPath(folder, "elsewhere"), 100, &bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(QDir(QString::fromStdString(folder.dir())).entryList(QDir::Files, QDir::Name),
              QStringList({"elsewhere", "global.xml"}));
}

// Whatever else stands in the file's place goes only by the rename, once
// the new file is complete: a FIFO or a dangling link is replaced (the
// link's target is not made), a folder fails the rename and stays.
TEST(AtomicFile, WhatStandsInTheFilesPlaceGoesOnlyByTheRename)
{
    const TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.path("fifo.xml").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.path("missing"), folder.path("dangling.xml"));
    std::filesystem::create_directory(folder.path("folder.xml"));
    for (const char *name : {"fifo.xml", "dangling.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(writeFileAtomically(qPath(folder, name), "new"));
        QByteArray bytes;
        EXPECT_TRUE(readRegularFile(qPath(folder, name), 100, &bytes));
        EXPECT_EQ(bytes, "new");
    }
    testing::internal::CaptureStdout();
    const bool written = writeFileAtomically(qPath(folder, "folder.xml"), "new");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "warning: \"" + folder.path("folder.xml")
                  + "\" not written (rename: Is a directory): the file stays as it was\n");
    EXPECT_FALSE(written);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("folder.xml")));
    EXPECT_EQ(QDir(QString::fromStdString(folder.dir())).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                                                       | QDir::NoDotAndDotDot,
                                                                   QDir::Name),
              QStringList({"dangling.xml", "fifo.xml", "folder.xml"}));
}

// A write that fails (beyond the largest file the process may make, as on a
// full disk) keeps a link in the file's place and its target as they were:
// the link is not removed before the new file is complete. The failure is
// named.
TEST(AtomicFile, AFailedWriteKeepsALinkInTheFilesPlace)
{
    const TempFolder folder;
    std::ofstream(folder.path("elsewhere")) << "old";
    std::filesystem::create_symlink(folder.path("elsewhere"), folder.path("global.xml"));
    bool written = true;
    std::string out;
    {
        const FileSizeLimit fullDisk(1000);
        testing::internal::CaptureStdout();
        written = writeFileAtomically(qPath(folder, "global.xml"), QByteArray(5000, 'n'));
        out = testing::internal::GetCapturedStdout();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(out, "warning: \"" + folder.path("global.xml")
                       + "\" not written (write: File too large): the file stays as it was\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("global.xml")));
    QByteArray bytes;
    EXPECT_TRUE(readRegularFile(qPath(folder, "elsewhere"), 100, &bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(QDir(QString::fromStdString(folder.dir())).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"elsewhere", "global.xml"}));
}

// A regular file is replaced whole and keeps its permissions; a new one is
// made, also under the longest name a file may have; a folder that is not
// there fails at the open and says so.
TEST(AtomicFile, ARegularFileIsReplacedWholeAndAMissingFolderReported)
{
    const TempFolder folder;
    std::ofstream(folder.path("global.xml")) << "old";
    ASSERT_EQ(::chmod(folder.path("global.xml").c_str(), 0640), 0);
    EXPECT_TRUE(writeFileAtomically(qPath(folder, "global.xml"), "new"));
    EXPECT_TRUE(writeFileAtomically(qPath(folder, "P-01.XML"), QByteArray(100000, 'p')));
    const std::string longest = std::string(251, 'L') + ".XML";
    EXPECT_TRUE(writeFileAtomically(qPath(folder, longest), "first"));
    EXPECT_TRUE(writeFileAtomically(qPath(folder, longest), "second"));
    QByteArray longText;
    EXPECT_TRUE(readRegularFile(qPath(folder, longest), 100, &longText));
    EXPECT_EQ(longText, "second");
    ASSERT_TRUE(QFile::remove(qPath(folder, longest)));
    QByteArray bytes;
    EXPECT_TRUE(readRegularFile(qPath(folder, "global.xml"), 100, &bytes));
    EXPECT_EQ(bytes, "new");
    EXPECT_TRUE(readRegularFile(qPath(folder, "P-01.XML"), 100000, &bytes));
    EXPECT_EQ(bytes, QByteArray(100000, 'p'));
    struct stat status;
    ASSERT_EQ(::stat(folder.path("global.xml").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(QString::fromStdString(folder.dir())).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"P-01.XML", "global.xml"}));

    testing::internal::CaptureStdout();
    EXPECT_FALSE(writeFileAtomically(qPath(folder, "gone/global.xml"), "new"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "warning: \"" + folder.path("gone/global.xml")
                  + "\" not written (open: No such file or directory): the file stays as it was\n");
}

// Each text once until the screen is rebuilt; past the bound one line says
// that the rest is kept back.
TEST(WarnOnce, EachCauseOncePerScreen)
{
    forgetSaidWarnings();
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < 100; ++frame) {
        warnOnce("rect out of range: 0 0 481 10");
        warnOnce("rect out of range: -1 0 2 2");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "rect out of range: 0 0 481 10\nrect out of range: -1 0 2 2\n");
    forgetSaidWarnings();
    testing::internal::CaptureStdout();
    warnOnce("rect out of range: 0 0 481 10");
    for (int cause = 0; cause < 2 * maxSaidWarnings; ++cause)
        warnOnce("cause " + QByteArray::number(cause));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("rect out of range: 0 0 481 10\n", 0), 0u);
    EXPECT_NE(out.find("cause " + std::to_string(maxSaidWarnings - 2) + "\n"), std::string::npos);
    EXPECT_EQ(out.find("cause " + std::to_string(maxSaidWarnings - 1) + "\n"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 55), "further warnings kept back until the screen is rebuilt\n");
    forgetSaidWarnings();
}
