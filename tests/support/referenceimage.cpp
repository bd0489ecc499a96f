/*
 * Compares pictures with PNG references after converting both to RGB32, so that pictures of any
 * pixel format compare alike. differenceOf() walks every pixel to count the differing ones, find
 * the largest channel gap and note the first position. Difference::within() then judges those
 * figures against a PictureTolerance. matchesReference() turns the result into a gtest message and
 * saves the actual picture on failure. showsReference() gives the same verdict silently, and
 * pictureOnceItShows() polls a picture source with it until the picture matches or the time runs
 * out.
 */
#include "referenceimage.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

std::string saveActual(const QImage &image, const std::string &referencePath)
{
    // The name is relative, so the file lands in the current working folder: "pics/menu.main.png"
    // gives "menu.main.actual.png". The result of saving is not checked.
    const std::string actual = QFileInfo(QString::fromStdString(referencePath)).completeBaseName().toStdString()
        + ".actual.png";
    image.save(QString::fromStdString(actual), "PNG");
    return actual;
}

// The largest difference of the two pixels' red, green and blue levels.
int channelDifference(QRgb a, QRgb b)
{
    // Alpha is ignored: (10,20,30) against (12,25,29) gives max(2,5,1) = 5.
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
}

// How a picture stands from its reference of the same size.
struct Difference
{
    int pixels = 0;
    int largest = 0;
    QPoint first;

    bool within(PictureTolerance tolerance) const
    {
        // A picture with no differing pixel passes under any tolerance; otherwise both the count
        // and the largest level must be within the limits, so the default tolerance accepts only
        // identical pixels.
        return pixels == 0 || (pixels <= tolerance.pixels && largest <= tolerance.level);
    }
};

Difference differenceOf(const QImage &actual, const QImage &reference)
{
    Difference difference;
    // Both pictures must be the same size; every caller checks this before calling.
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb r = reference.pixel(x, y);
            if (a == r)
                continue;
            // The post-increment tests the old count, so only the first differing pixel in row
            // order is recorded.
            if (difference.pixels++ == 0)
                difference.first = QPoint(x, y);
            difference.largest = std::max(difference.largest, channelDifference(a, r));
        }
    }
    return difference;
}

} // namespace

bool updatingReferences()
{
    const char *value = std::getenv("INSTRUMENTS_UPDATE_REFERENCES");
    // Only the exact value "1" turns updating on; "true" or "yes" do not.
    return value && std::strcmp(value, "1") == 0;
}

bool showsReference(const QImage &image, const std::string &referencePath, PictureTolerance tolerance)
{
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    const QImage reference = QImage(QString::fromStdString(referencePath)).convertToFormat(QImage::Format_RGB32);
    // A missing reference or a size mismatch counts as not shown, without a message.
    return !reference.isNull() && reference.size() == actual.size()
        && differenceOf(actual, reference).within(tolerance);
}

::testing::AssertionResult matchesReference(const QImage &image, const std::string &referencePath,
                                            PictureTolerance tolerance)
{
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    // In update mode the picture is written as the new reference and the call succeeds without
    // comparing.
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
    const Difference difference = differenceOf(actual, reference);
    if (difference.within(tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference.pixels << " pixels differ from " << referencePath
                                         << " by up to " << difference.largest << " levels (allowed: "
                                         << tolerance.pixels << " pixels by up to " << tolerance.level
                                         << "), the first at (" << difference.first.x() << ", "
                                         << difference.first.y() << "); the picture is in "
                                         << saveActual(actual, referencePath);
}

QImage pictureOnceItShows(const std::function<QImage()> &take, const std::string &referencePath,
                          PictureTolerance tolerance, double seconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(seconds));
    const std::chrono::seconds stillFor(3);
    QImage picture = take();
    Clock::time_point unchangedSince = Clock::now();
    for (;;) {
        // When updating, the loop waits until unchangedSince is three seconds old, which takes
        // about fifteen 200 ms polls of an unchanging screen.
        if (updatingReferences() ? Clock::now() - unchangedSince >= stillFor
                                 : showsReference(picture, referencePath, tolerance))
            return picture;
        // On timeout the last picture is returned as it is, so the caller's own comparison reports
        // the mismatch.
        if (Clock::now() >= deadline)
            return picture;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QImage next = take();
        // Any change restarts the stillness timer.
        if (next != picture)
            unchangedSince = Clock::now();
        picture = std::move(next);
    }
}
