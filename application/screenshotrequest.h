#ifndef APPLICATION_SCREENSHOTREQUEST_H
#define APPLICATION_SCREENSHOTREQUEST_H

#include <QMutex>
#include <QString>

class QImage;

// One request for a screenshot: saved whole beside the current preset, or
// each instrument view as its instrument's icon picture. At most one request
// is current (screenshotRequest); every access to it, creating and marking
// it included, holds screenshotMutex, since the request is made and carried
// out on different threads.
class ScreenshotRequest
{
public:
    ScreenshotRequest(bool perView, bool option);

    void markPending();

    bool pending;
    bool perView;
    bool option;
};

extern ScreenshotRequest *screenshotRequest;
extern QMutex screenshotMutex;

// A new request, not yet pending, becomes the current one (the one before is
// dropped).
void createScreenshotRequest(bool perView, bool option);
// Marks the current request pending; false when there is none.
bool markScreenshotRequestPending();
void deleteScreenshotRequest();
// The picture beside the loaded preset: <preset folder>/<name>.XML.png.
QString getScreenshotFileName();
// Carries a pending request out on `image` (the whole screen) and then drops
// it; false, with nothing changed, when it is not pending or not the current
// request.
bool processScreenshotRequest(ScreenshotRequest *request, const QImage *image, const QString &fileName = QString());
// Renames the loaded preset's picture for the preset's new name; the new
// name, or the empty text when the rename failed.
QString renameScreenshotFile(const QString &newName);

#endif
