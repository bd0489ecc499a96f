/*
 * Adapts the wrapped atomic file to QIODevice so Qt code can write through it. Writes pass
 * straight to the file, commit closes the device and then commits the file, and cancel drops it.
 * Any failure copies the file's error text into errorString().
 */
#include "utility/atomicfiledevice.h"

#include <QFile>

AtomicFileDevice::AtomicFileDevice(const QString &path)
    : m_fileName(path),
      m_file(QFile::encodeName(path).toStdString())
{
}

AtomicFileDevice::~AtomicFileDevice() = default;

QString AtomicFileDevice::temporaryFileName() const
{
    return QFile::decodeName(QByteArray::fromStdString(m_file.temporaryPath()));
}

bool AtomicFileDevice::open(OpenMode mode)
{
    // Any mode that includes reading is refused, since readData always fails.
    if (mode & QIODevice::ReadOnly)
        return false;
    if (!m_file.open()) {
        takeError();
        return false;
    }
    // Unbuffered, so each write() reaches writeData at once and the calling write() sees a
    // failure.
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool AtomicFileDevice::commit()
{
    if (!isOpen())
        return false;
    // The device side is closed before the file commits, so it ends closed whether or not the
    // commit succeeds.
    QIODevice::close();
    if (m_file.commit())
        return true;
    takeError();
    return false;
}

void AtomicFileDevice::cancel()
{
    if (isOpen())
        QIODevice::close();
    m_file.cancel();
}

QString AtomicFileDevice::failureText() const
{
    // Empty unless the file reports a failure.
    return m_file.failed() ? QString::fromStdString(m_file.failureText()) : QString();
}

qint64 AtomicFileDevice::readData(char *, qint64)
{
    return -1;
}

qint64 AtomicFileDevice::writeData(const char *data, qint64 size)
{
    if (m_file.write(data, size_t(size)))
        return size;
    takeError();
    return -1;
}

void AtomicFileDevice::takeError()
{
    setErrorString(QString::fromStdString(m_file.errorString()));
}
