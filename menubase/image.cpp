#include "menubase/image.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

// The process-wide picture cache: entries are added on first use and never
// removed or reloaded. The views read it from the GUI thread as the menus
// do; the lock only keeps a stray reader on another thread safe.
struct ImageCache
{
    QMutex mutex;
    QHash<QString, QImage> images;
};

ImageCache &imageCache()
{
    static ImageCache cache;
    return cache;
}

} // namespace

QImage Image::getCachedImage(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        std::printf("---- file not found: %s\n", fileName.toLatin1().constData());
    // Keyed by the absolute path: a relative name ("../icons/...") names
    // another file once the working folder changes.
    const QString key = QFileInfo(fileName).absoluteFilePath();
    ImageCache &cache = imageCache();
    QMutexLocker locker(&cache.mutex);
    auto it = cache.images.find(key);
    if (it == cache.images.end()) {
        QImage image(fileName);
        if (!image.isNull())
            image = image.convertToFormat(QImage::Format_ARGB32);
        it = cache.images.insert(key, image);
    }
    return it.value();
}

void Image::drawFrame(QPainter *painter, const QColor &color, bool dashed, int x, int y, int width, int height)
{
    if (color == QColor(Qt::transparent))
        return;
    painter->save();
    QPen pen(color);
    if (dashed)
        pen.setDashPattern({5, 5});
    pen.setWidthF(std::clamp((width + height) / 40.0, 3.0, 6.0));
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(x, y, width, height);
    painter->restore();
}

Image::Image(const QString &fileName, const QColor &frameColor, bool dashed, int width, int height, Widget *parent)
    : Widget(0, 0, 0, 0, parent), m_frameColor(frameColor), m_dashedFrame(dashed)
{
    const QImage picture = getCachedImage(fileName);
    // A null picture or a size of 0 has nothing to scale.
    if (!picture.isNull() && width > 0 && height > 0)
        m_image = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_width = width;
    m_height = height;
    m_expandHorizontal = 0;
    m_expandVertical = 0;
}

void Image::paint(QPainter *painter)
{
    const int x = getScreenX0();
    const int y = getScreenY0();
    if (!m_image.isNull())
        painter->drawImage(x, y, m_image);
    drawFrame(painter, m_frameColor, m_dashedFrame, x, y, m_image.width(), m_image.height());
}
