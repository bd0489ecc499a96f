#ifndef PLATFORM_QWS_QTSETUP_H
#define PLATFORM_QWS_QTSETUP_H

#include <QtGlobal>

class QMessageLogContext;
class QString;

// What every program that uses Qt sets up the same way on a PC: the
// platform plug-in, where Qt's messages go, and the one pinned font family,
// so that layouts and tests look the same on every machine.
class QtSetup
{
public:
    // "DejaVu Sans", from Debian's fonts-dejavu-core.
    static const char *const fontFamily;

    // Before the application object exists: selects the offscreen platform
    // unless QT_QPA_PLATFORM names one (the program paints the frame buffer
    // itself), and installs messageHandler.
    static void prepare();

    // After the application object exists: loads DejaVu Sans and makes it
    // the application font. False (with a warning) when the font files are
    // missing; Qt then falls back to its own choice.
    static bool pinFont();

    // Writes every message, qDebug to qFatal, as one line to standard output.
    // A fatal message ends the process with status 1 after the line is out.
    static void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
};

#endif
