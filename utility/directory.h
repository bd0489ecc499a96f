#ifndef UTILITY_DIRECTORY_H
#define UTILITY_DIRECTORY_H

#include <QString>
#include <QStringList>

// Directory helpers. Paths are taken as given: a caller with an absolute
// system path maps it through SystemPath first.
enum DirectoryFilter { DirectoryFiles = 1, DirectoryDirs = 2 };

// The path a system path has here: on the simulated board an absolute path
// resolves below the board (SystemPath::map); relative paths stay.
QString mappedPath(const QString &path);

bool dirExists(const QString &path);
void makePath(const QString &base, const QString &path);
QString getAbsoluteFilePath(const QString &directory, const QString &name);
// Names of the entries (never "." or ".."), files with filter bit 0,
// directories with bit 1, sorted by character codes: those whose names are
// text, the paths made of them open the entries listed. An entry whose
// name's bytes Qt's reading of file names does not give back (bytes that
// are no UTF-8) is left out: any path made of its name would open another
// file or none.
QStringList getDirectoryEntries(const QString &path, int filter);
// The entries that getDirectoryEntries leaves out, their names read as
// Latin-1 (as a system writing Latin-1 names meant them), sorted by
// character codes: to be shown, never to open a file by.
QStringList getUndecodableEntries(const QString &path, int filter);
// The entry that stands for `fileName` where the case of names may differ
// (a stick written by another system, a file system that keeps or ignores
// case alike): `fileName` itself when listed, else the first of `entries`
// whose name differs from it only in case (compared in upper case, as the
// unit writes names: nameUpperCase); empty when there is none. Over one
// listing the same entry answers every time.
QString entryIgnoringCase(const QStringList &entries, const QString &fileName);
// The name of the file (no folder) that entryIgnoringCase finds among the
// folder's files for `fileName`, or `fileName` when there is none (the
// name a new file gets).
QString fileNameIgnoringCase(const QString &folder, const QString &fileName);
// Where a file is used under the unit's own spelling of its name: the
// folder's file that fileNameIgnoringCase finds for `fileName`, renamed to
// `fileName` when written in another case, so that it is found under that
// name from then on. The name the file has now: `fileName` when the rename
// succeeds (or no file matches), its own when the rename fails (a stick
// mounted read-only), so that the file is still used.
QString renameIgnoringCase(const QString &folder, const QString &fileName);
// The longest file name the file systems take (NAME_MAX), in bytes.
const int maxPathComponentBytes = 255;
// True when `name` (a preset file name, a language id, a folder name) can
// become one part of a path without leaving its folder: no "/", no "..", no
// NUL or other control character, at most maxPathComponentBytes long.
bool isSafePathComponent(const QString &name);
// The index of the first control character of `name` that no path component
// may hold (NUL and the other C0 controls, DEL); -1 when there is none.
int firstControlCharacter(const QString &name);
// Whether `name` is at most maxPathComponentBytes long in the file system's
// encoding.
bool fitsPathComponent(const QString &name);
// The resolved path of the regular file that `path` names, when it lies below
// `folder` once every symbolic link of both is followed; empty otherwise (no
// such file, not a regular file, or outside the folder). A relative `path`
// is taken relative to `folder` and must hold no ".." component; an absolute
// one is taken as it stands (callers that take outside input pass relative
// paths only).
QString regularFileBelow(const QString &folder, const QString &path);

#endif
