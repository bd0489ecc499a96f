#include "utility/atomicfile.h"

#include "utility/regularfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

bool writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    // A symbolic link in the file's place is replaced, never written
    // through: it could lead to a device or out of the folder.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // commit() flushes, syncs and renames; it fails without touching the old
    // file when any of that fails.
    return file.commit();
}

bool copyFileAtomically(const QString &source, const QString &destination)
{
    QFile in(source);
    if (!openRegularFile(in))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    return writeFileAtomically(destination, bytes);
}

int removeAtomicWriteLeftovers(const QString &folder, const QString &ending, int quietSeconds)
{
    const QRegularExpression leftover(QStringLiteral("^.+%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(ending)),
                                      QRegularExpression::CaseInsensitiveOption);
    const QDateTime quietSince = QDateTime::currentDateTimeUtc().addSecs(-quietSeconds);
    int removed = 0;
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!leftover.match(entry.fileName()).hasMatch() || entry.isSymLink())
            continue;
        if (entry.lastModified().toUTC() > quietSince)
            continue;
        removed += QFile::remove(entry.filePath()) ? 1 : 0;
    }
    return removed;
}
