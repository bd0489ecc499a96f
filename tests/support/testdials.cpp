/*
 * Draws two flat needle-meter dial images with Qt and saves them into the icon folder under the
 * names the meter loads; the two differ only in face colour.
 */
#include "testdials.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

void writeDial(const QString &file, const QColor &face)
{
    QImage dial(1000, 630, QImage::Format_ARGB32);
    dial.fill(QColor(60, 60, 64));
    QPainter painter(&dial);
    painter.fillRect(30, 30, 940, 570, face);
    painter.setBrush(QColor(40, 40, 40));
    painter.setPen(Qt::NoPen);
    // The disc is centred on the bottom edge, so only its upper half, 110 px high, shows.
    painter.drawEllipse(QPoint(500, 630), 110, 110);
    painter.end();
    dial.save(file);
}

} // namespace

void writeTestDials(const QString &iconFolder)
{
    const QDir folder(iconFolder);
    // mkpath(".") creates the folder and any missing parents.
    folder.mkpath(QStringLiteral("."));
    writeDial(folder.filePath(QStringLiteral("Moving_Coil_VU_1000Pix.png")), QColor(236, 210, 130));
    writeDial(folder.filePath(QStringLiteral("Moving_Coil_British_ohne_Knopf_1000Pix.png")),
              QColor(20, 20, 20));
}
