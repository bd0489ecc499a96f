#include "utility/atomicfile.h"

#include "utility/regularfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>

#include <unistd.h>

namespace {

const QFile::Permissions newFilePermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

} // namespace

bool writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    // The temporary lies beside `path` and is renamed over it: a symbolic
    // link there is replaced, never followed (it could lead to a device or
    // out of the folder).
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    const QFileInfo old(path);
    const bool keepPermissions = old.isFile() && !old.isSymLink();
    file.setPermissions(keepPermissions ? old.permissions() : newFilePermissions);
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return false;
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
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
