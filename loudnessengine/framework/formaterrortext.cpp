#include "loudnessengine/framework/formaterrortext.h"

#include <cstdio>

namespace {

// Formatted texts are cut to what a buffer of 4096 bytes with its last two
// bytes reserved holds.
constexpr int BufferSize = 4096;

template<typename... Args>
AFErrorText formatText(const char *format, Args... args)
{
    char buffer[BufferSize];
    // A size of 4095 leaves room for at most 4094 characters plus the terminator; the explicit
    // terminator on the last byte is a second guard.
    std::snprintf(buffer, BufferSize - 1, format, args...);
    buffer[BufferSize - 1] = '\0';
    return AFErrorText(buffer);
}

} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

AFErrorText FormatErrorText(const char *format, const char *text)
{
    return formatText(format, text);
}

AFErrorText FormatErrorText(const char *format, const char *text1, const char *text2)
{
    return formatText(format, text1, text2);
}

AFErrorText FormatErrorText(const char *format, char character, const char *text)
{
    return formatText(format, character, text);
}

AFErrorText FormatErrorText(const char *format, const char *text, double value)
{
    return formatText(format, text, value);
}

#pragma GCC diagnostic pop
