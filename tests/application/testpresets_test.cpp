// The device's test picture, which the serial test console shows, is made by
// our own drawing (the console's test presets are made in
// shippedpresets_test.cpp). This test makes it again and compares it with the
// shipped file; with INSTRUMENTS_WRITE_DEVICE_FILES=1 it writes it into
// device/app/ instead.
#include "treefile.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QString DeviceApp = QStringLiteral(TEST_SOURCE_DIR "/device/app/");

void compareOrWrite(const QString &relative, const QByteArray &bytes)
{
    compareOrWriteTreeFile(DeviceApp + relative, bytes);
}

// The console shows its picture as the panel's memory holds it, turned by
// half a turn (not upright), so the file holds the portrait picture in the
// panel's landscape layout: the unit, whose panel is turned a quarter, then
// shows it upright over the whole screen. Point (x, y) of the portrait
// picture is point (y, 271 - x) of the file.
QImage panelLayout(const QImage &portrait)
{
    QImage panel(portrait.height(), portrait.width(), portrait.format());
    for (int y = 0; y < panel.height(); ++y) {
        for (int x = 0; x < panel.width(); ++x)
            panel.setPixel(x, y, portrait.pixel(portrait.width() - 1 - y, x));
    }
    return panel;
}

// Colour bars over a grid with a centre cross: a plain pattern for the
// portrait screen.
QByteArray testPicture()
{
    QImage picture(272, 480, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue, Qt::black};
    for (int i = 0; i < 8; ++i)
        painter.fillRect(i * 34, 0, 34, 240, bars[i]);
    painter.setPen(Qt::white);
    for (int x = 0; x < 272; x += 34)
        painter.drawLine(x, 240, x, 479);
    for (int y = 240; y < 480; y += 30)
        painter.drawLine(0, y, 271, y);
    painter.drawRect(0, 0, 271, 479);
    painter.drawLine(136, 300, 136, 420);
    painter.drawLine(76, 360, 196, 360);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    panelLayout(picture).save(&buffer, "PNG");
    return bytes;
}

TEST(TestPresets, ShippedTestPictureIsWhatTheDrawingMakes)
{
    compareOrWrite("images/vertical/testbild.png", testPicture());
}

} // namespace
