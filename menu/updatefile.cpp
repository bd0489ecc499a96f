/*
 * Turns firmware file names and installed version texts into major and minor numbers and compares
 * them. find walks a list of names, keeps the best candidate in the struct's fields and reports
 * whether any name qualified. isNewerThan then compares those fields with the running firmware's
 * version text, so it needs find to have run first; otherwise it compares 0 and 0.
 */
#include "menu/updatefile.h"

#include <cstdint>

namespace {

// Accepts plain decimal digits up to INT32_MAX and writes the value only on success, so the
// caller's 0 stays on failure: "12" gives 12, while "+3", "" and "3000000000" give false.
bool parseUnsigned(const QString &text, int *value)
{
    bool ok = false;
    const uint number = text.toUInt(&ok, 10);
    // toUInt takes a leading "+"; the version parts are digits only.
    if (!ok || text.startsWith(QLatin1Char('+')) || number > uint(INT32_MAX))
        return false;
    *value = int(number);
    return true;
}

} // namespace

bool UpdateFile::find(const QStringList &names)
{
    major = 0;
    minor = 0;
    bool found = false;
    for (const QString &name : names) {
        const QString lower = name.toLower();
        // The name is the update program's first argument: one that begins
        // with "-" would be read as an option.
        if (name.startsWith(QLatin1Char('-')) || !lower.contains(QLatin1String("-fw-")) || lower.contains(QLatin1String("-kv5-"))
            || !lower.endsWith(QLatin1String(".bin")))
            continue;
        // Exactly one dot is allowed: "cam-fw-1-2.bin" splits into two parts, while
        // "cam.x-fw-1-2.bin" splits into three and is skipped.
        const QStringList dotted = lower.split(QLatin1Char('.'));
        if (dotted.size() != 2)
            continue;
        const QString base = dotted.at(0);
        const QStringList parts = base.split(QLatin1Char('-'));
        const int n = parts.size();
        int fileMajor = 0;
        int fileMinor = 0;
        // The last three dash parts must be "fw", major and minor: "cam-fw-3-14" yields 3 and 14,
        // and a bare "fw-3-14" also passes with n equal to 3.
        if (n < 3 || parts.at(n - 3) != QLatin1String("fw") || !parseUnsigned(parts.at(n - 2), &fileMajor)
            || !parseUnsigned(parts.at(n - 1), &fileMinor))
            continue;
        found = true;
        // major and minor start at 0, so the first qualifying name always wins this test, even at
        // version 0-0.
        if (fileMajor > major || (fileMajor == major && fileMinor >= minor)) {
            major = fileMajor;
            minor = fileMinor;
            fileName = name;
            baseName = base;
        }
    }
    return found;
}

bool UpdateFile::isNewerThan(const QString &installedVersion) const
{
    const QStringList parts = installedVersion.split(QLatin1Char('-'));
    const int n = parts.size();
    if (n < 3 || parts.at(n - 3) != QLatin1String("release"))
        return true;
    int installedMajor = 0;
    int installedMinor = 0;
    if (!parseUnsigned(parts.at(n - 2), &installedMajor) || !parseUnsigned(parts.at(n - 1), &installedMinor))
        return true;
    // Equal versions are not newer; file 3.2 against "x-release-3-10" compares 2 with 10 and gives
    // false.
    return major > installedMajor || (major == installedMajor && minor > installedMinor);
}
