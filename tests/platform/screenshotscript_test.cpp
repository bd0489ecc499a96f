/*
 * Runs the screenshot shell script on a small framebuffer board and checks the PNG it writes. The
 * image must be the page chosen by fb0.shown, turned by the rotation in fb0.rotation. A missing
 * fb0 must give exit status 1 and a message.
 */
#include "support/filetext.h"
#include "support/programrun.h"
#include "support/tempfolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string screenshotScript = std::string(TEST_SOURCE_DIR) + "/scripts/screenshot.sh";

// A board of 4 x 2 pixels with the second page shown: the PNG is that page,
// turned upright as the program draws with the recorded rotation.
TEST(ScreenshotScript, WritesTheShownPageUpright)
{
    TempFolder board;
    // Three pages of 4 × 2 16-bit pixels, so page 1 begins at word 8 and device (x, y) is word 8 +
    // 4y + x.
    std::vector<uint16_t> memory(4 * 2 * 3, 0);
    const uint16_t red = 0xF800, green = 0x07E0, blue = 0x001F;
    memory[8 + 0] = red;   // page 1, device (0, 0)
    memory[8 + 3] = green; // device (3, 0)
    memory[8 + 7] = blue;  // device (3, 1)
    writeFile(board.path("fb0"), std::string(reinterpret_cast<const char *>(memory.data()), memory.size() * 2));
    writeFile(board.path("fb0.shown"), "     1      4      2\n");
    // A half turn maps (x, y) to (3 − x, 1 − y). Rotation 1 gives a 2-wide image with (x, y) at
    // (y, 3 − x), so red at (0, 0) lands at (0, 3).
    const struct
    {
        const char *rotation;
        int width;
        QPoint red, green, blue;
    } cases[] = {
        {"0\n", 4, {0, 0}, {3, 0}, {3, 1}},
        {"2\n", 4, {3, 1}, {0, 1}, {0, 0}},
        {"1\n", 2, {0, 3}, {0, 0}, {1, 0}},
    };
    for (const auto &c : cases) {
        writeFile(board.path("fb0.rotation"), c.rotation);
        const ProgramResult result = runProgram("/bin/bash", {screenshotScript, board.dir(), board.path("shot.png")});
        ASSERT_EQ(result.status, 0) << result.err;
        const QImage image(QString::fromStdString(board.path("shot.png")));
        ASSERT_EQ(image.width(), c.width) << c.rotation;
        EXPECT_EQ(image.pixel(c.red), qRgb(255, 0, 0)) << c.rotation;
        EXPECT_EQ(image.pixel(c.green), qRgb(0, 255, 0)) << c.rotation;
        EXPECT_EQ(image.pixel(c.blue), qRgb(0, 0, 255)) << c.rotation;
    }
    TempFolder empty;
    const ProgramResult missing = runProgram("/bin/bash", {screenshotScript, empty.dir(), empty.path("shot.png")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("fb0 not found"), std::string::npos);
}

} // namespace
