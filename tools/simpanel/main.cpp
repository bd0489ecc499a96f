#include "panelwindow.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>

#include <unistd.h>

// simpanel [-platform NAME] BOARD_DIR SCALE ROTATION RATE
// Ends when its standard input ends (the program that started it ended).
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: simpanel [-platform NAME] BOARD_DIR SCALE ROTATION RATE\n");
        return 2;
    }
    PanelWindow window(args[1], args[2].toInt(), args[3].toInt(), args[4].toInt());
    window.show();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char chunk[64];
        if (::read(STDIN_FILENO, chunk, sizeof(chunk)) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return app.exec();
}
