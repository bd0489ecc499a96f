#include "utility/directory.h"

#include "platform/systempath.h"
#include "utility/nametext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

QString mappedPath(const QString &path)
{
    return QFile::decodeName(SystemPath::map(QFile::encodeName(path).toStdString()).c_str());
}

bool dirExists(const QString &path)
{
    return QFileInfo(path).isDir();
}

void makePath(const QString &base, const QString &path)
{
    QDir(base).mkpath(path);
}

QString getAbsoluteFilePath(const QString &directory, const QString &name)
{
    return QDir(directory).absoluteFilePath(name);
}

QStringList getDirectoryEntries(const QString &path, int filter)
{
    QStringList names;
    const QByteArray encoded = QFile::encodeName(path);
    DIR *dir = ::opendir(encoded.constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat status;
        if (::stat((encoded + '/' + name).constData(), &status) != 0)
            continue;
        const int wanted = S_ISDIR(status.st_mode) ? DirectoryDirs : DirectoryFiles;
        if (filter & wanted)
            names.append(QFile::decodeName(name));
    }
    ::closedir(dir);
    // Character codes, case-sensitive: a plain comparison of the strings.
    std::sort(names.begin(), names.end());
    return names;
}

QString entryIgnoringCase(const QStringList &entries, const QString &fileName)
{
    if (entries.contains(fileName))
        return fileName;
    const QString wanted = nameUpperCase(fileName);
    for (const QString &entry : entries) {
        if (nameUpperCase(entry) == wanted)
            return entry;
    }
    return QString();
}

QString fileNameIgnoringCase(const QString &folder, const QString &fileName)
{
    const QString found = entryIgnoringCase(getDirectoryEntries(folder, DirectoryFiles), fileName);
    return found.isEmpty() ? fileName : found;
}

QString renameIgnoringCase(const QString &folder, const QString &fileName)
{
    const QString found = fileNameIgnoringCase(folder, fileName);
    if (found == fileName || QFile::rename(QDir(folder).filePath(found), QDir(folder).filePath(fileName)))
        return fileName;
    return found;
}

bool isSafePathComponent(const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return false;
    // NUL and the other control characters: none belongs in a name the user
    // can see, and NUL would cut the path short on its way to the system.
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return fitsPathComponent(name);
}

bool fitsPathComponent(const QString &name)
{
    return QFile::encodeName(name).size() <= maxPathComponentBytes;
}

QString regularFileBelow(const QString &folder, const QString &path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || path.isEmpty() || path.contains(QChar(0)))
        return QString();
    QString candidate = path;
    if (QDir::isRelativePath(path)) {
        if (path.split(QLatin1Char('/')).contains(QLatin1String("..")))
            return QString();
        candidate = root + QLatin1Char('/') + path;
    }
    const QFileInfo info(candidate);
    const QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty() || !info.isFile() || !QFileInfo(resolved).isFile())
        return QString();
    if (!resolved.startsWith(root + QLatin1Char('/')))
        return QString();
    return resolved;
}
