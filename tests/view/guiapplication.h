#ifndef TESTS_VIEW_GUIAPPLICATION_H
#define TESTS_VIEW_GUIAPPLICATION_H

#include <QGuiApplication>

// Fonts need a GUI application; one for the whole test program.
inline void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_view";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

#endif
