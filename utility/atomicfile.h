#ifndef UTILITY_ATOMICFILE_H
#define UTILITY_ATOMICFILE_H

#include <QByteArray>
#include <QString>

// Files the system rewrites are replaced whole or not at all
// (platform/atomicfile.h): the bytes go to a temporary file in the same
// folder, which is synced to the disk and then renamed over the old file. A
// crash, a full disk or any failed step leaves the old file as it was; a
// symbolic link in its place goes only by that rename, never before it, and
// is never written through. Both return false when the new file could not be put in place,
// and then print a warning that names the file and what failed.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);
// Copies `source` to `destination` the same way; false also when the source
// cannot be read or is not a regular file.
bool copyFileAtomically(const QString &source, const QString &destination);

// A write killed between its temporary file and the rename leaves the
// temporary behind: the file's name followed by "." and six letters or
// digits. Removes those of `folder` whose file names end in `ending` (case
// ignored) and that were not written to for `quietSeconds` (a write under way
// keeps its file); returns how many went.
int removeAtomicWriteLeftovers(const QString &folder, const QString &ending, int quietSeconds = 60);

#endif
