#include "config/sentnamerecord.h"

#include "config/globalconfig.h"
#include "platform/atomicfile.h"
#include "utility/directory.h"
#include "utility/nametext.h"
#include "utility/regularfile.h"

#include <QDir>
#include <QFile>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

// One folder's preset and the name that sent it.
struct SentNameLine
{
    QString folder;
    QString name;
    QString sentName;
    bool operator==(const SentNameLine &other) const
    {
        return folder == other.folder && name == other.name && sentName == other.sentName;
    }
    bool operator<(const SentNameLine &other) const
    {
        return std::tie(folder, name, sentName) < std::tie(other.folder, other.name, other.sentName);
    }
};

const QLatin1Char sentNameSeparator('\t');

// A record holds a line for each preset of a few folders; far more is no
// record the unit wrote.
const qint64 maxSentNameBytes = 1 << 20;

// A preset as its file gives it: its name in upper case by the unit's rule.
QString sentNameKey(const QString &name)
{
    return nameUpperCase(name);
}

bool isRecordable(const QString &field)
{
    return !field.isEmpty() && !field.contains(sentNameSeparator) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r'));
}

QVector<SentNameLine> readSentNameLines()
{
    QVector<SentNameLine> lines;
    QByteArray text;
    if (!readRegularFile(mappedPath(SentNameRecord::file()), maxSentNameBytes, &text))
        return lines;
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(sentNameSeparator);
        if (fields.size() == 3 && std::all_of(fields.begin(), fields.end(), isRecordable))
            lines.append({fields.at(0), fields.at(1), fields.at(2)});
    }
    return lines;
}

// The lines replace the record whole; none leave no file.
bool writeSentNameLines(const QVector<SentNameLine> &lines)
{
    const QString path = mappedPath(SentNameRecord::file());
    if (lines.isEmpty()) {
        QFile file(path);
        if (!file.exists() || file.remove())
            return true;
        std::printf("warning: \"%s\" not removed (%s): the file stays as it was\n",
                    SentNameRecord::file().toLocal8Bit().constData(), file.errorString().toLocal8Bit().constData());
        std::fflush(stdout);
        return false;
    }
    QByteArray text;
    for (const SentNameLine &line : lines)
        text += QStringList{line.folder, line.name, line.sentName}.join(sentNameSeparator).toUtf8() + '\n';
    return AtomicFile::writeWhole(QFile::encodeName(path).toStdString(), text.constData(), size_t(text.size()));
}

} // namespace

// The same folder however its path is written ("a/b/" and "a//b").
SentNameRecord::SentNameRecord(const QString &folder) : m_folder(QDir::cleanPath(folder)) {}

QString SentNameRecord::file()
{
    return QLatin1String(GlobalConfig::settingsFolder) + QStringLiteral("/sentnames.txt");
}

QString SentNameRecord::sentName(const QString &name) const
{
    for (const SentNameLine &line : readSentNameLines()) {
        if (line.folder == m_folder && line.name == sentNameKey(name))
            return line.sentName;
    }
    return QString();
}

QStringList SentNameRecord::names() const
{
    QStringList names;
    for (const SentNameLine &line : readSentNameLines()) {
        if (line.folder == m_folder)
            names.append(line.name);
    }
    return names;
}

// Written, in order, only when it changes: the record of a folder no upload
// reached is never made.
bool SentNameRecord::set(const QStringList &names, const QString &sentName) const
{
    QStringList keys;
    for (const QString &name : names)
        keys.append(sentNameKey(name));
    keys.removeDuplicates();
    const QVector<SentNameLine> before = readSentNameLines();
    QVector<SentNameLine> after;
    for (const SentNameLine &line : before) {
        if (line.folder != m_folder || !keys.contains(line.name))
            after.append(line);
    }
    for (const QString &key : keys) {
        if (isRecordable(m_folder) && isRecordable(key) && isRecordable(sentName))
            after.append({m_folder, key, sentName});
    }
    std::sort(after.begin(), after.end());
    return after == before || writeSentNameLines(after);
}
