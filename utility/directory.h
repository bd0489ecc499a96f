#ifndef UTILITY_DIRECTORY_H
#define UTILITY_DIRECTORY_H

#include <QString>
#include <QStringList>

// Directory helpers. Paths are taken as given: a caller with an absolute
// system path maps it through SystemPath first.
enum DirectoryFilter { DirectoryFiles = 1, DirectoryDirs = 2 };

bool dirExists(const QString &path);
void makePath(const QString &base, const QString &path);
QString getAbsoluteFilePath(const QString &directory, const QString &name);
// Names of the entries (never "." or ".."), files with filter bit 0,
// directories with bit 1, sorted by character codes.
QStringList getDirectoryEntries(const QString &path, int filter);
// True when `name` (a preset name, a language id, a folder name) can become
// one part of a path without leaving its folder: no "/", no "..", no NUL.
bool isSafePathComponent(const QString &name);

#endif
