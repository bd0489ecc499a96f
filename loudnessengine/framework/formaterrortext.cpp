#include "loudnessengine/framework/formaterrortext.h"

#include <cstdio>

namespace {

constexpr int BufferSize = 4096;

struct ErrorTextBuffers
{
    char text[2][BufferSize] = {};
    int last = 0; // the first call writes into the second buffer
};

thread_local ErrorTextBuffers t_buffers;

char *nextBuffer()
{
    t_buffers.last = 1 - t_buffers.last;
    return t_buffers.text[t_buffers.last];
}

template<typename... Args>
const char *formatInto(const char *format, Args... args)
{
    char *buffer = nextBuffer();
    std::snprintf(buffer, BufferSize - 1, format, args...);
    buffer[BufferSize - 1] = '\0';
    return buffer;
}

} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

const char *FormatErrorText(const char *format, const char *text)
{
    return formatInto(format, text);
}

const char *FormatErrorText(const char *format, const char *text1, const char *text2)
{
    return formatInto(format, text1, text2);
}

const char *FormatErrorText(const char *format, char character, const char *text)
{
    return formatInto(format, character, text);
}

const char *FormatErrorText(const char *format, const char *text, double value)
{
    return formatInto(format, text, value);
}

#pragma GCC diagnostic pop
