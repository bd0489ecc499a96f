/*
 * Writes and copies files through AtomicSaveFile, which puts the new file in place only on commit,
 * and removes the temporary files that a killed write left behind.
 */
#include "utility/atomicfile.h"

#include "utility/atomicsavefile.h"
#include "utility/regularfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

bool writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    AtomicSaveFile file(path);
    // Commit runs only after open succeeded and the whole byte count was written; a short write
    // returns false without committing.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool copyFileAtomically(const QString &source, const QString &destination)
{
    QFile in(source);
    if (!openRegularFile(in))
        return false;
    const QByteArray bytes = in.readAll();
    // readAll alone cannot tell an empty file from a failed read, so the error state is checked
    // before writing.
    if (in.error() != QFileDevice::NoError)
        return false;
    return writeFileAtomically(destination, bytes);
}

int removeAtomicWriteLeftovers(const QString &folder, const QString &ending, int quietSeconds)
{
    // For ending ".xml", this matches "settings.xml.aB3x9Z" but not "settings.xml" itself, nor a
    // suffix of five or seven characters.
    const QRegularExpression leftover(QStringLiteral("^.+%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(ending)),
                                      QRegularExpression::CaseInsensitiveOption);
    const QDateTime quietSince = QDateTime::currentDateTimeUtc().addSecs(-quietSeconds);
    int removed = 0;
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Symbolic links are never removed, even when their names match.
        if (!leftover.match(entry.fileName()).hasMatch() || entry.isSymLink())
            continue;
        // Files changed within the last quietSeconds stay, so a write still under way keeps its
        // temporary.
        if (entry.lastModified().toUTC() > quietSince)
            continue;
        removed += QFile::remove(entry.filePath()) ? 1 : 0;
    }
    return removed;
}
