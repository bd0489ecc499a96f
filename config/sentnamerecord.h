#ifndef CONFIG_SENTNAMERECORD_H
#define CONFIG_SENTNAMERECORD_H

#include <QString>
#include <QStringList>

// The sent names of the presets of one preset folder: for a preset an
// upload stored, the name of the file sent (kept in "/home"), as long as no
// other way has stored, replaced or removed the preset since. A preset
// stored otherwise has none. A preset is named as its file gives it, in
// upper case by the unit's rule (nameUpperCase). Only PresetStore changes
// the record, as it changes the folder's files.
//
// The records of every folder are one small file of the settings folder,
// replaced whole at each change and removed once it records nothing: one
// line a preset, the folder, the preset's name and its sent name apart by
// tabs, in UTF-8 (a name sent may hold any character past those the preset
// keeps). A line that is not those three fields is passed over; a name
// that holds a tab or a line break is never recorded, and has no sent name.
class SentNameRecord
{
public:
    // The record of the preset folder, a system path as the store holds it.
    explicit SentNameRecord(const QString &folder);

    // The preset's sent name; empty when it has none.
    QString sentName(const QString &name) const;
    // The folder's presets that have one.
    QStringList names() const;
    // `sentName` is the sent name of each of the presets from now on; an
    // empty one leaves them none. False, with the failure said, when the
    // record cannot be written: it then stays as it was.
    bool set(const QStringList &names, const QString &sentName) const;

    // The record's file, a system path.
    static QString file();

private:
    QString m_folder;
};

#endif
