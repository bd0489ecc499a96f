#ifndef MENU_HELPFILES_H
#define MENU_HELPFILES_H

#include <QString>
#include <QStringList>

// The help files: HTML pages below the help folder of the device's
// language, looked up by a page path relative to that folder
// ("ViewMenu/ViewMenu.html", "controlbar/Ppm.html", "index.html"). Every
// path built here from a page name, the Language setting or the OEM name is
// checked and stays inside its folder. The lookup only reads: a missing page
// is never created.
namespace HelpFiles {

// True when the path is not empty and names an existing file of non-zero
// size.
bool isNonEmptyFile(const QString &path);
// True when `page` is a relative path of safe parts (no "..", ".", empty
// part, leading "/", NUL or control character).
bool isSafePage(const QString &page);
// The Language setting when it is a known language id, else "en".
QString language();
// `folder` + "/" + `page`, when the folder is an absolute path other than
// "/" and the page is safe; else empty.
QString pathInFolder(const QString &folder, const QString &page);
// The absolute path of a page in the help folder that the device reads
// first (the stick's language folder when a stick with one is present, else
// the device's own); empty when the page is refused. Never creates a file.
QString getHelpFilePath(const QString &page);
// The folders the help browser reads, in order, each absolute and ending in
// "/": the OEM's help folder, then the plain language help folder; on the
// stick instead when HelpDebug is on and a stick is present.
QStringList searchPaths();
// The first search path that holds the page as a non-empty file, joined
// with the page; empty when none does or the page is refused.
QString findHelpPage(const QString &page, const QStringList &paths);

} // namespace HelpFiles

#endif
