#ifndef UTILITY_ATOMICFILEDEVICE_H
#define UTILITY_ATOMICFILEDEVICE_H

#include "platform/atomicfile.h"

#include <QIODevice>
#include <QString>

// An AtomicFile as a QIODevice, for a file written piece by piece as its
// bytes arrive (an upload): nothing is in place before commit(), and a
// failed write, sync, close or rename keeps the old file (the AtomicFile
// says the failure). Write-only; the pieces are not buffered, so a write
// that does not reach the disk fails at once.
class AtomicFileDevice : public QIODevice
{
public:
    explicit AtomicFileDevice(const QString &path);
    ~AtomicFileDevice() override;

    QString fileName() const { return m_fileName; }
    // Where the bytes written so far lie until commit(); empty when the
    // device is not open.
    QString temporaryFileName() const;
    // Makes the temporary file and opens the device, write-only and
    // unbuffered whatever `mode` asks besides; false for a mode that reads.
    bool open(OpenMode mode) override;
    // Puts the file in place; true only when it is.
    bool commit();
    // Drops what was written; the old file stays.
    void cancel();
    // The line that tells a user what failed, empty while nothing did.
    QString failureText() const;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void takeError();

    QString m_fileName;
    AtomicFile m_file;
};

#endif
