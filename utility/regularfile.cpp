/*
 * Opens a file only after fstat on the opened descriptor shows a regular file, then reads it with
 * a size bound.
 */
#include "utility/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool openRegularFile(QFile &file)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    if (name.isEmpty())
        return false;
    // Non-blocking only for the open itself: a FIFO would wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat status;
    // The descriptor already opened is checked, not the path, so the file tested is the file read
    // even if the name is swapped in between.
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const int flags = regular ? ::fcntl(fd, F_GETFL) : -1;
    // Clearing O_NONBLOCK restores blocking reads. On any failure the descriptor is closed here,
    // because QFile owns it only after a successful open.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QByteArray readBounded(QIODevice *device, qint64 maxBytes)
{
    return device->read(maxBytes + 1);
}

bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    bytes->clear();
    QFile file(path);
    // Checking the size first refuses a large file without reading it; readBounded still catches
    // one that grew since.
    if (!openRegularFile(file) || file.size() > maxBytes)
        return false;
    *bytes = readBounded(&file, maxBytes);
    if (bytes->size() > maxBytes || file.error() != QFileDevice::NoError) {
        bytes->clear();
        return false;
    }
    return true;
}
