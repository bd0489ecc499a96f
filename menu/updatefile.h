#ifndef MENU_UPDATEFILE_H
#define MENU_UPDATEFILE_H

#include <QString>
#include <QStringList>

// The firmware update file on the USB stick: of the names that follow the
// form "<name>-fw-<major>-<minor>.bin" (any case, one dot, not a "-kv5-"
// file, not beginning with "-") the highest version wins, and of equal
// versions the later name.
struct UpdateFile
{
    QString fileName; // as listed, in its own case
    QString baseName; // lower case, without ".bin"
    int major = 0;
    int minor = 0;

    // Looks through the names in order; true when at least one passed.
    // major and minor start again at 0; the names are kept when none passes.
    bool find(const QStringList &names);
    // Whether this version is above the installed one; an installed version
    // text that is not of the form "...-release-<major>-<minor>" counts as
    // older than any file.
    bool isNewerThan(const QString &installedVersion) const;
};

#endif
