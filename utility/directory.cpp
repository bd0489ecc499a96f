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

namespace {

// The entries of a folder, split by whether their names are text: whether
// Qt's reading of the bytes (QFile::decodeName, UTF-8 whatever the locale)
// gives the same bytes back. Those that are not, such as the Latin-1 names
// a system writing Latin-1 leaves, come as read in Latin-1.
struct FolderEntries
{
    QStringList named;
    QStringList undecodable;
};

FolderEntries folderEntries(const QString &path, int filter)
{
    FolderEntries entries;
    const QByteArray encoded = QFile::encodeName(path);
    DIR *dir = ::opendir(encoded.constData());
    if (!dir)
        return entries;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat status;
        if (::stat((encoded + '/' + name).constData(), &status) != 0)
            continue;
        const int wanted = S_ISDIR(status.st_mode) ? DirectoryDirs : DirectoryFiles;
        if (!(filter & wanted))
            continue;
        const QString text = QFile::decodeName(name);
        if (QFile::encodeName(text) == name)
            entries.named.append(text);
        else
            entries.undecodable.append(QString::fromLatin1(name));
    }
    ::closedir(dir);
    // Character codes, case-sensitive: a plain comparison of the strings.
    std::sort(entries.named.begin(), entries.named.end());
    std::sort(entries.undecodable.begin(), entries.undecodable.end());
    return entries;
}

} // namespace

QStringList getDirectoryEntries(const QString &path, int filter)
{
    return folderEntries(path, filter).named;
}

QStringList getUndecodableEntries(const QString &path, int filter)
{
    return folderEntries(path, filter).undecodable;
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
    return firstControlCharacter(name) < 0 && fitsPathComponent(name);
}

// NUL and the other control characters: none belongs in a name the user
// can see, and NUL would cut the path short on its way to the system.
int firstControlCharacter(const QString &name)
{
    for (int i = 0; i < name.size(); ++i) {
        if (name.at(i).unicode() < 0x20 || name.at(i).unicode() == 0x7F)
            return i;
    }
    return -1;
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
