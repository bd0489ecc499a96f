/*
 * Turns numbers, complex values, real arrays and zero-ended texts into bytes and back, and moves
 * those bytes through the virtual Write and Read. Every integer is widened to a double before it
 * is sent, so all numbers share one 8-byte form, and RecvInt narrows it back with a range check.
 * Single values and texts require the transport to move exactly the requested count and throw
 * AFSocketException otherwise.
 */
#include "loudnessengine/framework/afcoresocket.h"

#include "loudnessengine/framework/afexception.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Copies the double's bits and stores the lowest byte at out[7] first, so out[0] ends up as the
// highest byte; 1.0 (bits 0x3FF0000000000000) becomes 3F F0 00 00 00 00 00 00.
void encode(double value, unsigned char *out)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 7; i >= 0; --i) {
        out[i] = static_cast<unsigned char>(bits & 0xFF);
        bits >>= 8;
    }
}

// Shifts the bytes in starting from in[0], which undoes encode.
double decode(const unsigned char *in)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | in[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

AFCoreSocket::AFCoreSocket()
    : m_flag(false)
{
    m_text[0] = '\0';
    (void)m_unused;
    (void)m_flag;
}

AFCoreSocket::~AFCoreSocket() = default;

// The base transport moves nothing and reports zero, so SendReal, RecvReal, SendString and
// RecvString all throw on a plain AFCoreSocket.
int AFCoreSocket::Write(const void *, int)
{
    return 0;
}

int AFCoreSocket::Read(void *, int)
{
    return 0;
}

void AFCoreSocket::SendReal(double value)
{
    unsigned char bytes[8];
    encode(value, bytes);
    if (Write(bytes, 8) != 8)
        throw AFSocketException("void AFCoreSocket::SendReal(double)", "");
}

// Every 32-bit unsigned value is exact in a double, so RecvReal gets it back unchanged.
void AFCoreSocket::SendUnsigned(uint32_t value)
{
    SendReal(static_cast<double>(value));
}

void AFCoreSocket::SendInt(int32_t value)
{
    SendReal(static_cast<double>(value));
}

void AFCoreSocket::SendComplex(std::complex<double> value)
{
    SendReal(value.real());
    SendReal(value.imag());
}

// Writes the same bytes as n SendReal calls, but in one Write; 3 values make 24 bytes.
void AFCoreSocket::SendRealArray(const double *values, long n)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(n) * 8);
    for (long i = 0; i < n; ++i)
        encode(values[i], &bytes[static_cast<size_t>(i) * 8]);
    if (Write(bytes.data(), static_cast<int>(n * 8)) < 0)
        throw AFSocketException("void AFCoreSocket::SendRealArray(const double*, long int)", "");
}

void AFCoreSocket::SendString(const std::string &text)
{
    const char zero = '\0';
    const int written = Write(text.data(), static_cast<int>(text.size()));
    // The terminator is written even when the text's write fell short, and both counts are checked
    // afterwards. A text that holds a zero byte arrives cut at that byte, because RecvString stops
    // at the first zero.
    const int terminator = Write(&zero, 1);
    if (written != static_cast<int>(text.size()) || terminator != 1)
        throw AFSocketException("void AFCoreSocket::SendString(const std::string&)", "");
}

double AFCoreSocket::RecvReal()
{
    unsigned char bytes[8];
    if (Read(bytes, 8) != 8)
        throw AFSocketException("double AFCoreSocket::RecvReal()", "");
    return decode(bytes);
}

int32_t AFCoreSocket::RecvInt()
{
    const double value = RecvReal();
    // A value inside the range is truncated toward zero by the cast, so 3.9 arrives as 3 and
    // -2147483648.5 as -2147483648.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        throw AFStringException("int AFCoreSocket::RecvInt()", "Protocol Error: integer out of range", "");
    return static_cast<int32_t>(value);
}

std::complex<double> AFCoreSocket::RecvComplex()
{
    // Named locals fix the real-before-imaginary order in which SendComplex writes.
    const double re = RecvReal();
    const double im = RecvReal();
    return { re, im };
}

void AFCoreSocket::RecvRealArray(double *values, long n)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(n) * 8, 0);
    if (Read(bytes.data(), static_cast<int>(n * 8)) < 0)
        throw AFSocketException("void AFCoreSocket::RecvRealArray(double*, long int)", "");
    for (long i = 0; i < n; ++i)
        values[i] = decode(&bytes[static_cast<size_t>(i) * 8]);
}

void AFCoreSocket::RecvString(std::string &text)
{
    // The text is cleared first, so after a failure it holds the bytes read so far.
    text.clear();
    text.reserve(100);
    for (;;) {
        char c;
        if (Read(&c, 1) != 1)
            throw AFSocketException("void AFCoreSocket::RecvString(std::string&)", "");
        if (c == '\0')
            return;
        text += c;
    }
}
