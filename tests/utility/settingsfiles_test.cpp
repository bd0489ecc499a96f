// The helpers for the files the unit keeps its settings and presets in:
// reading only regular files, and the leftovers of killed atomic writes.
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
