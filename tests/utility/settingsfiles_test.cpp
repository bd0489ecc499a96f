// The helpers for the files the unit keeps its settings and presets in:
// reading only regular files; warnings said once.
#include "support/tempfolder.h"
#include "utility/regularfile.h"
#include "utility/warnonce.h"

#include <QFile>

#include <gtest/gtest.h>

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
