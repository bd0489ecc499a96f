#include "application/commandthread.h"

#include "application/coreservices.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

struct Command
{
    const char *line;
    std::function<void()> CoreServices::*hook;
};

const Command commands[] = {
    {"d", &CoreServices::printRouting},
    {"e", &CoreServices::envPrintAll},
};

} // namespace

CommandThread::CommandThread(int inputFd) : m_inputFd(inputFd) {}

void CommandThread::run()
{
    std::printf("interactive commandline installed\n");
    std::fflush(stdout);
    QFile input;
    if (!input.open(m_inputFd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return;
    QTextStream stream(&input);
    for (;;) {
        const QString line = stream.readLine();
        if (line.isNull())
            return;
        if (line == QLatin1String("q")) {
            // The event loop belongs to the GUI thread: ask it to quit there.
            if (QCoreApplication *app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, "quit", Qt::QueuedConnection);
            return;
        }
        for (const Command &command : commands) {
            const std::function<void()> &hook = coreServices().*command.hook;
            if (line == QLatin1String(command.line) && hook)
                hook();
        }
    }
}
