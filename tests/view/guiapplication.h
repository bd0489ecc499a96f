#ifndef TESTS_VIEW_GUIAPPLICATION_H
#define TESTS_VIEW_GUIAPPLICATION_H

#include <QApplication>

// Fonts need a GUI application and widgets a QApplication; one for the
// whole test program.
inline void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_view";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

#endif
