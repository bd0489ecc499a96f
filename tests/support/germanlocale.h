#ifndef TESTS_SUPPORT_GERMANLOCALE_H
#define TESTS_SUPPORT_GERMANLOCALE_H

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <clocale>
#include <cstdlib>

// Switches to a locale with a decimal comma; builds one into the build folder
// (once) when the system has none installed. False when neither works.
inline bool useGermanLocale()
{
    if (setlocale(LC_ALL, "de_DE.UTF-8"))
        return true;
    const QString folder = QStringLiteral(TEST_BINARY_DIR "/locale");
    if (!QFileInfo::exists(folder + "/de_DE.UTF-8")) {
        QDir().mkpath(folder);
        QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", folder + "/de_DE.UTF-8"});
    }
    setenv("LOCPATH", folder.toLocal8Bit().constData(), 1);
    const bool switched = setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return switched;
}

#endif // TESTS_SUPPORT_GERMANLOCALE_H
