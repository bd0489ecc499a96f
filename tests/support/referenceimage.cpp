#include "referenceimage.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool updatingReferences()
{
    const char *value = std::getenv("INSTRUMENTS_UPDATE_REFERENCES");
    return value && std::strcmp(value, "1") == 0;
}

std::string saveActual(const QImage &image, const std::string &referencePath)
{
    const std::string actual = QFileInfo(QString::fromStdString(referencePath)).completeBaseName().toStdString()
        + ".actual.png";
    image.save(QString::fromStdString(actual), "PNG");
    return actual;
}

// The largest difference of the two pixels' red, green and blue levels.
int channelDifference(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
}

} // namespace

::testing::AssertionResult matchesReference(const QImage &image, const std::string &referencePath,
                                            PictureTolerance tolerance)
{
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    if (updatingReferences()) {
        if (!actual.save(QString::fromStdString(referencePath), "PNG"))
            return ::testing::AssertionFailure() << "cannot write " << referencePath;
        return ::testing::AssertionSuccess();
    }
    QImage reference(QString::fromStdString(referencePath));
    if (reference.isNull()) {
        return ::testing::AssertionFailure() << "no reference picture " << referencePath << "; the picture is in "
                                             << saveActual(actual, referencePath);
    }
    reference = reference.convertToFormat(QImage::Format_RGB32);
    if (reference.size() != actual.size()) {
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height()
                                             << " differs from the reference's " << reference.width() << "x"
                                             << reference.height() << "; the picture is in "
                                             << saveActual(actual, referencePath);
    }
    int differing = 0;
    int largest = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb r = reference.pixel(x, y);
            if (a == r)
                continue;
            if (differing++ == 0)
                first = QPoint(x, y);
            largest = std::max(largest, channelDifference(a, r));
        }
    }
    if (differing == 0 || (differing <= tolerance.pixels && largest <= tolerance.level))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ from " << referencePath
                                         << " by up to " << largest << " levels (allowed: " << tolerance.pixels
                                         << " pixels by up to " << tolerance.level << "), the first at ("
                                         << first.x() << ", " << first.y() << "); the picture is in "
                                         << saveActual(actual, referencePath);
}
