/*
 * Keeps the one current screenshot request behind screenshotMutex and carries it out on a given
 * image. createScreenshotRequest replaces any earlier request, and markScreenshotRequestPending
 * arms it. processScreenshotRequest saves only when it is handed that same armed request, then
 * drops it. A per-view request cuts each instrument view's rectangle out of the image and saves it
 * to that view's icon file. A whole request saves the image to the given name, or else beside the
 * loaded preset.
 */
#include "application/screenshotrequest.h"

#include "application/frameloop.h"
#include "application/screenshotviewservices.h"
#include "config/configmanager.h"
#include "utility/directory.h"
#include "view/widget.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

ScreenshotRequest *screenshotRequest = nullptr;
QMutex screenshotMutex;

namespace {

// Caller holds screenshotMutex.
void dropRequest()
{
    delete screenshotRequest;
    screenshotRequest = nullptr;
}

QString pictureName(const QString &presetName)
{
    // The preset folder for rotation -1 is joined with the name and passed through mappedPath; the
    // picture keeps the folder and file name and adds .XML.png, so folder/P1 gives
    // folder/P1.XML.png.
    const QFileInfo preset(mappedPath(configManager.getPresetPath(-1) + presetName));
    return preset.absoluteDir().absolutePath() + QLatin1Char('/') + preset.fileName() + QStringLiteral(".XML.png");
}

bool saveViews(const QImage &image)
{
    const Widget *root = instrumentRootWidget;
    const ScreenshotViewServices *views = ScreenshotViewServices::instance();
    // Without the root widget or installed view services nothing can be cut, and the request
    // counts as not saved.
    if (!root || !views)
        return false;
    bool saved = false;
    for (Widget *child : root->children()) {
        if (!views->isInstrumentView(child))
            continue;
        // The rectangle is the child's screen position and size, taken from the whole-screen
        // image.
        const QRect rectangle(child->getScreenX0(), child->getScreenY0(), child->getWidth(), child->getHeight());
        qDebug() << "screenshot of view" << rectangle;
        const QImage copy = image.copy(rectangle);
        const QString file = views->iconFile(child);
        // A view without an icon file is not written, but it still counts, so saved turns true as
        // soon as any instrument view is found.
        if (!file.isEmpty())
            copy.save(file);
        saved = true;
    }
    return saved;
}

bool saveWhole(const QImage *image, const QString &fileName)
{
    if (!image)
        return false;
    // A given file name takes the place of the preset's picture name.
    if (!fileName.isEmpty()) {
        image->save(fileName);
        return true;
    }
    const QString name = getScreenshotFileName();
    qDebug() << "Write screenshot file to:" << name;
    if (!name.isEmpty())
        image->save(name);
    // Returns true whenever an image exists, even when the name came back empty and nothing was
    // written.
    return true;
}

} // namespace

ScreenshotRequest::ScreenshotRequest(bool perView, bool option)
    : pending(false),
      perView(perView),
      option(option)
{
}

void ScreenshotRequest::markPending()
{
    pending = true;
}

void createScreenshotRequest(bool perView, bool option)
{
    QMutexLocker locker(&screenshotMutex);
    // Deletes the request before under the same lock, so no other thread sees a deleted pointer as
    // current.
    dropRequest();
    screenshotRequest = new ScreenshotRequest(perView, option);
}

bool markScreenshotRequestPending()
{
    QMutexLocker locker(&screenshotMutex);
    if (!screenshotRequest)
        return false;
    screenshotRequest->markPending();
    return true;
}

void deleteScreenshotRequest()
{
    QMutexLocker locker(&screenshotMutex);
    dropRequest();
}

QString getScreenshotFileName()
{
    return pictureName(configManager.loadedPresetName());
}

bool processScreenshotRequest(ScreenshotRequest *request, const QImage *image, const QString &fileName)
{
    QMutexLocker locker(&screenshotMutex);
    // A pointer that is no longer current, or a request not yet marked, leaves the current request
    // untouched.
    if (!request || request != screenshotRequest || !request->pending)
        return false;
    // A per-view request needs an image; with a null image it yields false without calling
    // saveViews.
    const bool result = request->perView ? (image && saveViews(*image)) : saveWhole(image, fileName);
    // Dropped under the same lock, so a request made meanwhile survives.
    dropRequest();
    return result;
}

QString renameScreenshotFile(const QString &newName)
{
    // The old name is computed from the preset that is loaded at the call, so this must run before
    // the new name becomes the loaded preset.
    const QString oldName = getScreenshotFileName();
    const QString renamed = pictureName(newName);
    qDebug() << "rename screenshot" << oldName << "to" << renamed;
    // QFile::rename fails when the old picture is missing or the new name already exists; either
    // way the caller gets an empty string.
    const QString result = QFile::rename(oldName, renamed) ? renamed : QString();
    qDebug() << "rename result" << result;
    return result;
}
