// Qt's drawing paths that depend on the processor round translucent pixels
// differently; the test programs hold Qt to those of every x86-64
// processor. A fan of translucent antialiased lines drawn as the radar
// draws its history (onto a picture with an alpha channel, brought to the
// screen's 16 bits) comes out as the reference on any processor.
#include "guiapplication.h"

#include "support/referenceimage.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(QtDrawingPaths, TranslucentEdgesComeOutAlikeOnAnyProcessor)
{
    ensureGuiApplication();
    QImage fan(96, 96, QImage::Format_ARGB32);
    fan.fill(Qt::transparent);
    QPainter painter(&fan);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 48; ++i) {
        const double angle = 2.0 * M_PI * i / 48.0;
        painter.setPen(QPen(QColor(35 + 4 * i, 165, 255 - 5 * i, 40 + 4 * i), 1.0 + 0.25 * (i % 4)));
        painter.drawLine(QPointF(48, 48), QPointF(48 + 44 * std::sin(angle), 48 + 44 * std::cos(angle)));
    }
    painter.end();
    EXPECT_TRUE(matchesReference(fan.convertToFormat(QImage::Format_RGB16),
                                 std::string(TEST_SOURCE_DIR) + "/tests/view/reference/translucentfan.png"));
}
