#ifndef DATAMODEL_LATIN1TEXT_H
#define DATAMODEL_LATIN1TEXT_H

#include <QString>

// The 8-bit text helpers of the settings store. Settings texts are Latin-1
// and numbers always use the C conventions (a point, never a comma), whatever
// locale the process runs in.
class Latin1Text
{
public:
    // printf into a Latin-1 QString, numbers formatted in the C locale.
    static QString format(const char *format, ...)
        __attribute__((format(printf, 1, 2)));
    // atof on the Latin-1 form of text: leading white space skipped, the
    // longest leading number taken, 0 when there is none.
    static double toDouble(const QString &text);
    // strtof on the Latin-1 form of text, with the same rules.
    static float toFloat(const QString &text);
    static double toDouble(const char *text);
    static float toFloat(const char *text);
    // QCoreApplication::translate with the text's 8-bit form as source; where
    // no translation is installed, the text itself comes back unchanged.
    static QString translate(const QString &context, const QString &text);
};

#endif // DATAMODEL_LATIN1TEXT_H
