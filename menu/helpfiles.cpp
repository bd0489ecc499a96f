/*
 * Builds and checks the paths of help pages. language() falls back to "en"; languageHelpFolder and
 * oemHelpFolder join a base with the language, and with the OEM name, into an absolute folder
 * ending in "/"; pathInFolder joins a folder with a page only after isSafePage accepts it.
 * getHelpFilePath and searchPaths choose the stick's data folder or "../" as base, and
 * findHelpPage answers the first non-empty file among the search paths.
 */
#include "menu/helpfiles.h"

#include "config/globalconfig.h"
#include "hardware/systemutils.h"
#include "utility/directory.h"

#include <QDir>
#include <QFileInfo>

namespace HelpFiles {

namespace {

QString absoluteFolder(const QString &folder)
{
    // Relative folders resolve against the current directory, and cleanPath strips the trailing
    // slash, which is added back: "../language/en/help/" run from "/app/bin" gives
    // "/app/language/en/help/".
    QString path = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// "<base>language/<L>/help/" below an absolute base; empty when the base is
// not usable.
QString languageHelpFolder(const QString &base)
{
    if (base.isEmpty())
        return QString();
    return absoluteFolder(base + QStringLiteral("language/") + language() + QStringLiteral("/help/"));
}

QString oemHelpFolder(const QString &base)
{
    const QString oem = globalConfig.getOemName();
    // The OEM name must be non-empty and pass isSafePathComponent before it becomes part of a
    // path.
    if (base.isEmpty() || !isSafePathComponent(oem) || oem.isEmpty())
        return QString();
    return absoluteFolder(base + QStringLiteral("oem/") + oem + QStringLiteral("/language/") + language()
                          + QStringLiteral("/help/"));
}

// The stick's data folder when a stick is present, else empty.
QString stickDataPath()
{
    if (!isUsbStickPresent())
        return QString();
    const QString data = getUsbDataPath();
    // Any other value gives an empty result, so callers fall back to "../".
    return QDir::isAbsolutePath(data) && data != QLatin1String("/zav/") ? data : QString();
}

} // namespace

bool isNonEmptyFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.size() != 0;
}

bool isSafePage(const QString &page)
{
    // Absolute pages are refused, and every part between slashes must be non-empty, not "." and
    // pass isSafePathComponent; "a//b.html" fails on its empty part.
    if (page.isEmpty() || page.startsWith(QLatin1Char('/')))
        return false;
    for (const QString &part : page.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || !isSafePathComponent(part))
            return false;
    }
    return true;
}

QString language()
{
    const QString value = globalConfig.Language.getValue();
    // An unset or unknown language id gives "en", so the help folder path is always built from a
    // known id.
    return GlobalConfig::getAvailableLanguageIds().contains(value) ? value : QStringLiteral("en");
}

QString pathInFolder(const QString &folder, const QString &page)
{
    // A folder that cleans to "/" is refused; cleanPath also drops any trailing slash, so exactly
    // one slash joins folder and page.
    const QString clean = QDir::cleanPath(folder);
    if (!QDir::isAbsolutePath(clean) || clean == QLatin1String("/") || !isSafePage(page))
        return QString();
    return clean + QLatin1Char('/') + page;
}

QString getHelpFilePath(const QString &page)
{
    const QString stick = stickDataPath();
    // The stick is used only when its data folder holds a "language" folder; otherwise the
    // device's "../" folder is used.
    if (!stick.isEmpty() && dirExists(stick + QStringLiteral("language")))
        return pathInFolder(languageHelpFolder(stick), page);
    return pathInFolder(languageHelpFolder(QStringLiteral("../")), page);
}

QStringList searchPaths()
{
    const QString stick = stickDataPath();
    // The stick replaces the device folder here only when HelpDebug is on.
    const bool fromStick = globalConfig.HelpDebug.value && !stick.isEmpty();
    const QString base = fromStick ? stick : QStringLiteral("../");
    QStringList paths;
    // The OEM folder comes first, so findHelpPage prefers an OEM page over the plain language
    // page; empty folders are left out.
    for (const QString &folder : {oemHelpFolder(base), languageHelpFolder(base)}) {
        if (!folder.isEmpty())
            paths << folder;
    }
    return paths;
}

QString findHelpPage(const QString &page, const QStringList &paths)
{
    for (const QString &folder : paths) {
        const QString path = pathInFolder(folder, page);
        // A missing or empty file moves the search on to the next folder.
        if (isNonEmptyFile(path))
            return path;
    }
    return QString();
}

} // namespace HelpFiles
