#ifndef UTILITY_ATOMICSAVEFILE_H
#define UTILITY_ATOMICSAVEFILE_H

#include "platform/atomicfile.h"

#include <QIODevice>
#include <QString>

// A file written piece by piece (an upload as it arrives) that replaces the
// file of its name whole or not at all (platform/atomicfile.h): nothing is
// in place before commit(), and a failed write, sync, close or rename keeps
// the old file. Every failure is printed as a warning that names the file and
// what failed. Write-only; the pieces are not buffered, so a write that does
// not reach the disk fails at once.
class AtomicSaveFile : public QIODevice
{
public:
    explicit AtomicSaveFile(const QString &path);
    ~AtomicSaveFile() override;

    QString fileName() const { return m_fileName; }
    // Makes the temporary file and opens the device, write-only and
    // unbuffered whatever `mode` asks besides; false for a mode that reads.
    bool open(OpenMode mode) override;
    // Puts the file in place; true only when it is.
    bool commit();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void warn();

    QString m_fileName;
    AtomicFile m_file;
    bool m_warned = false;
};

#endif
