/*
 * Wraps an AtomicFile in a write-only QIODevice: open() starts the temporary file, writeData()
 * hands each piece straight to it, and commit() closes the device before putting the file in
 * place. Each failing step calls warn(), which copies the error into the device and prints at most
 * one warning.
 */
#include "utility/atomicsavefile.h"

#include <QFile>

#include <cstdio>

AtomicSaveFile::AtomicSaveFile(const QString &path)
    : m_fileName(path),
      m_file(QFile::encodeName(path).toStdString())
{
}

AtomicSaveFile::~AtomicSaveFile() = default;

bool AtomicSaveFile::open(OpenMode mode)
{
    if (mode & QIODevice::ReadOnly)
        return false;
    if (!m_file.open()) {
        warn();
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool AtomicSaveFile::commit()
{
    if (!isOpen())
        return false;
    // Closes the device first, so later writes fail even when the commit itself fails.
    QIODevice::close();
    if (m_file.commit())
        return true;
    warn();
    return false;
}

qint64 AtomicSaveFile::readData(char *, qint64)
{
    return -1;
}

qint64 AtomicSaveFile::writeData(const char *data, qint64 size)
{
    if (m_file.write(data, size_t(size)))
        return size;
    warn();
    return -1;
}

// Once for each file: after a failed step nothing more is tried.
void AtomicSaveFile::warn()
{
    setErrorString(QString::fromStdString(m_file.errorString()));
    if (m_file.failed() && !m_warned) {
        std::printf("warning: %s\n", m_file.failureText().c_str());
        std::fflush(stdout);
        m_warned = true;
    }
}
