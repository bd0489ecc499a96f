#ifndef UTILITY_REGULARFILE_H
#define UTILITY_REGULARFILE_H

#include <QByteArray>
#include <QFile>
#include <QString>

// Settings and preset files are read only when they are regular files. A
// FIFO, a device or a directory put in their place is refused at once: the
// open never waits (a FIFO without a writer would block it for good), and no
// file is read past a bound (a device such as /dev/urandom never ends).

// Opens `file` (by its name) read-only; false when it is missing, cannot be
// read or is not a regular file.
bool openRegularFile(QFile &file);

// The whole of the regular file `path` into `bytes`; false, with `bytes`
// empty, when it cannot be opened as above or holds more than `maxBytes`.
bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes);

// At most `maxBytes` + 1 bytes of an open device: more than `maxBytes` tells
// the caller that it holds too much.
QByteArray readBounded(QIODevice *device, qint64 maxBytes);

#endif
