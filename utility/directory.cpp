#include "utility/directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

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

bool isSafePathComponent(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."))
        && !name.contains(QChar(0));
}
