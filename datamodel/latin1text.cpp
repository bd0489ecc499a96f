/*
 * Formats and parses numbers in the C locale whatever locale the process uses, and translates
 * Latin-1 texts. format switches only the calling thread to the C locale for the length of the
 * call. Parsing passes that locale to the _l functions, so no thread's locale changes.
 */
#include "datamodel/latin1text.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

locale_t cLocale()
{
    // Made once, on first use, and shared by every call; it is never freed.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// Switches the calling thread to the C locale for the lifetime of the object.
class CLocaleScope
{
public:
    CLocaleScope() : m_previous(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }

private:
    locale_t m_previous;
};

} // namespace

QString Latin1Text::format(const char *format, ...)
{
    // The scope restores the thread's previous locale on every return path, the early ones
    // included.
    CLocaleScope scope;
    char buffer[64];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the full length needed. For example, a 100-character result returns 100,
    // which does not fit in 64 bytes, so a second pass fills a buffer of 101.
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0)
        return QString();
    if (size_t(length) < sizeof buffer)
        return QString::fromLatin1(buffer, length);
    QByteArray large(length + 1, '\0');
    // The first pass used up the va_list, so it has to be started again before the second pass.
    va_start(args, format);
    std::vsnprintf(large.data(), large.size(), format, args);
    va_end(args);
    return QString::fromLatin1(large.constData(), length);
}

double Latin1Text::toDouble(const char *text)
{
    return strtod_l(text, nullptr, cLocale());
}

float Latin1Text::toFloat(const char *text)
{
    return strtof_l(text, nullptr, cLocale());
}

double Latin1Text::toDouble(const QString &text)
{
    // The temporary byte array lives to the end of the full expression, so the pointer stays valid
    // for the call.
    return toDouble(text.toLatin1().constData());
}

float Latin1Text::toFloat(const QString &text)
{
    return toFloat(text.toLatin1().constData());
}

QString Latin1Text::translate(const QString &context, const QString &text)
{
    const QByteArray source = text.toLatin1();
    const QString translated = QCoreApplication::translate(context.toLatin1().constData(),
                                                           source.constData());
    // Without a translation Qt hands back the source read as UTF-8, which
    // would garble Latin-1 letters.
    if (translated == QString::fromUtf8(source))
        return text;
    return translated;
}
