/*
 * Gives every Qt program on a PC the same start: prepare(), before the application object, picks
 * the platform and routes messages through messageHandler; pinFont(), after it, registers the
 * DejaVu files and makes that family the application font.
 */
#include "platform/qws/qtsetup.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

const char *const fontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

} // namespace

const char *const QtSetup::fontFamily = "DejaVu Sans";

void QtSetup::prepare()
{
    // An empty value counts as unset, so an empty QT_QPA_PLATFORM still gets offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(messageHandler);
}

bool QtSetup::pinFont()
{
    bool loaded = false;
    for (const char *file : fontFiles) {
        // Either face registering is enough to use the family; a missing bold file only costs the
        // bold face.
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0)
            loaded = true;
    }
    if (!loaded) {
        qWarning("warning: QtSetup::pinFont: %s not found (install fonts-dejavu-core)", fontFamily);
        return false;
    }
    QFont font(QString::fromLatin1(fontFamily));
    font.setStyleHint(QFont::SansSerif);
    QGuiApplication::setFont(font);
    return true;
}

void QtSetup::messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // One write per message, so lines of different threads never interleave,
    // and flushed at once, so a crash loses nothing already said.
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
    // The line is already flushed above, so nothing is lost when the process exits here.
    if (type == QtFatalMsg)
        std::exit(1);
}
