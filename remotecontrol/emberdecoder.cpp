/*
 * Decodes the console's BER-style stream one top-level element per call, pulling octets from an
 * EmberByteSource and counting them in m_consumed. Each container ends at that count at its start
 * plus its length, and every read checks it. A small state machine follows constructed tags: a
 * parameter container of the chosen stream, any container, a container of tag 3, then an Integer
 * goes to the sink. Malformed input throws; a zero length or stray end-of-contents drops buffered
 * input.
 */
#include "remotecontrol/emberdecoder.h"

#include "remotecontrol/emberbytesource.h"

#include <stdexcept>
#include <string>

namespace {

enum UniversalTag { Boolean = 1, Integer = 2, OctetString = 4, Real = 9, Utf8String = 12, RelativeOid = 13,
                    GeneralizedTime = 24 };

// Value parameters are numbered 1 to 511.
const int parameterCount = 512;

[[noreturn]] void malformed(const char *what)
{
    throw std::runtime_error(std::string("malformed message: ") + what + "\n");
}

} // namespace

EmberDecoder::EmberDecoder(EmberByteSource &source, ValueSink sink) : m_source(source), m_sink(std::move(sink))
{
}

void EmberDecoder::decodeElement()
{
    decode(0, Unbounded);
}

void EmberDecoder::reset()
{
    m_matchState = 0;
    m_matchParameter = 0;
}

// An indefinite-length container decodes only its first child here; the rest, and its
// end-of-contents, come with later top-level calls.
EmberDecoder::Outcome EmberDecoder::decode(int depth, int64_t limit)
{
    if (depth > MaxDepth)
        malformed("nesting too deep");
    const int identifier = readByte(limit);
    if (identifier == 0x00)
        return endOfContents(limit);
    uint32_t tagNumber = identifier & 0x1F;
    if (tagNumber == 31)
        tagNumber = readTagNumber(limit);
    const bool constructed = identifier & 0x20;
    const int64_t length = readLength(limit);
    if (length == 0)
        return drop("element of zero length");
    if (!constructed) {
        if (length < 0)
            malformed("primitive element of indefinite length");
        decodePrimitive(tagNumber, length, limit);
        m_matchState = 0;
        return Decoded;
    }
    advanceMatch(tagNumber);
    if (length < 0)
        return decode(depth + 1, limit);
    // Example: a container of length 10 that starts at count 100 takes children until count 110; a
    // Dropped child ends the walk at once.
    const int64_t end = m_consumed + length;
    while (m_consumed < end) {
        if (decode(depth + 1, end) == Dropped)
            return Dropped;
    }
    return Decoded;
}

// A 0x00 identifier: four of them end a message. Inside a container of
// definite length, an end-of-contents pair may also close the container.
EmberDecoder::Outcome EmberDecoder::endOfContents(int64_t limit)
{
    // Three more zero octets after the first; reaching the limit first accepts the pair, or the
    // single 0x00, that closes a definite container.
    for (int i = 0; i < 3; ++i) {
        if (m_consumed >= limit)
            return Decoded;
        if (readByte(limit) != 0x00)
            return drop("end-of-contents octets out of place");
    }
    m_matchState = 0;
    return Decoded;
}

// The message is abandoned, and with it a match in progress.
EmberDecoder::Outcome EmberDecoder::drop(const char *reason)
{
    m_source.dropBuffered(reason);
    m_matchState = 0;
    return Dropped;
}

int EmberDecoder::readByte(int64_t limit)
{
    if (m_consumed >= limit)
        malformed("element runs past its container");
    const int octet = m_source.readByte();
    ++m_consumed;
    return octet;
}

// Base-128 groups, high group first; the check before each shift stops a value beyond 32 bits.
// Example: 0x81 0x48 gives 200.
uint32_t EmberDecoder::readTagNumber(int64_t limit)
{
    uint32_t tagNumber = 0;
    for (int octets = 1; octets <= 5; ++octets) {
        const int octet = readByte(limit);
        if (tagNumber >> 25)
            malformed("tag number beyond 32 bits");
        tagNumber = (tagNumber << 7) | uint32_t(octet & 0x7F);
        if (!(octet & 0x80))
            return tagNumber;
    }
    malformed("tag number of more than five octets");
}

int64_t EmberDecoder::readLength(int64_t limit)
{
    const int first = readByte(limit);
    int64_t length = first;
    // 0x80 marks indefinite length, returned as -1. Long form: 0x82 0x01 0x00 gives 256.
    if (first == 0x80)
        return -1;
    if (first > 0x80) {
        const int octets = first & 0x7F;
        if (octets > 4)
            malformed("length of more than four octets");
        length = 0;
        for (int i = 0; i < octets; ++i)
            length = (length << 8) | readByte(limit);
        if (length > INT32_MAX)
            malformed("length beyond 31 bits");
    }
    // A length longer than what is left of the container is refused before any contents are read.
    if (length > limit - m_consumed)
        malformed("length beyond its container");
    return length;
}

// Big-endian two's complement, the first octet sign-extended; of a longer
// number the low 32 bits.
int32_t EmberDecoder::readInteger(int64_t length, int64_t limit)
{
    const int first = readByte(limit);
    // Example: length 2 with 0xFF 0x60 gives 0xFFFFFF60, that is -160; with 0x00 0xA0 it gives
    // 160.
    uint32_t value = (first & 0x80) ? 0xFFFFFF00u | uint32_t(first) : uint32_t(first);
    for (int64_t i = 1; i < length; ++i)
        value = (value << 8) | uint32_t(readByte(limit));
    return int32_t(value);
}

void EmberDecoder::skip(int64_t count, int64_t limit)
{
    for (int64_t i = 0; i < count; ++i)
        readByte(limit);
}

void EmberDecoder::decodePrimitive(uint32_t tagNumber, int64_t length, int64_t limit)
{
    switch (tagNumber) {
    case Boolean:
        readByte(limit);
        break;
    case Integer: {
        const int32_t value = readInteger(length, limit);
        if (m_matchState == 3 && m_sink)
            m_sink(m_matchParameter, value);
        break;
    }
    case OctetString:
    case Utf8String:
    case GeneralizedTime:
        skip(length, limit);
        break;
    case Real:
        readReal(length, limit);
        break;
    case RelativeOid:
        // Two sub-identifiers, each up to an octet with bit 7 clear.
        for (int i = 0; i < 2; ++i) {
            // Reads exactly two sub-identifiers, whatever the element's length says.
            while (readByte(limit) & 0x80) {
            }
        }
        break;
    default:
        // Content octets are decoded as elements by the next calls.
        break;
    }
}

void EmberDecoder::readReal(int64_t length, int64_t limit)
{
    const int first = readByte(limit);
    // A one-octet REAL is accepted only as 0x40 or 0x41.
    if (length == 1) {
        if (first == 0x40 || first == 0x41)
            return;
        malformed("one-octet REAL");
    }
    // The low two bits give one to four exponent octets; length 5 with first 0x81 means two
    // exponent and two mantissa octets.
    const int exponentOctets = (first & 3) + 1;
    const int64_t mantissaOctets = length - 1 - exponentOctets;
    if (mantissaOctets < 0)
        malformed("REAL shorter than its exponent");
    skip(exponentOctets + mantissaOctets, limit);
}

void EmberDecoder::advanceMatch(uint32_t tagNumber)
{
    switch (m_matchState) {
    case 0:
        // Example with stream 3: tag 0x02005023 gives parameter 5; top byte 0x02 and bits 4 to 7
        // equal to 2 are required.
        if ((tagNumber & 0xFF0000F0u) == 0x02000020u && int32_t(tagNumber & 0x0F) == m_stream) {
            // Bits 8 to 11 are not part of the parameter number.
            m_matchParameter = int((tagNumber >> 12) & 0xFFF);
            if (m_matchParameter < parameterCount)
                m_matchState = 1;
        }
        break;
    case 1:
        m_matchState = 2;
        break;
    case 2:
        // Only a third container of tag 3 arms the match for the next Integer.
        m_matchState = tagNumber == 3 ? 3 : 0;
        break;
    default:
        m_matchState = 0;
        break;
    }
}
