/*
 * Encodes BER octet by octet: identifier, length and content are joined with operator+,
 * valueElement nests them into one parameter's value, and valueMessage wraps elements in a fixed
 * opening and endOfMessage.
 */
#include "bertestmessages.h"

Bytes operator+(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes berIdentifier(int classAndForm, uint32_t tagNumber)
{
    if (tagNumber < 31)
        return {uint8_t(classAndForm | int(tagNumber))};
    Bytes groups;
    do {
        // Base-128 groups, most significant first, with the high bit set on all but the last:
        // 0x123 gives 82 23.
        groups.insert(groups.begin(), uint8_t((tagNumber & 0x7F) | (groups.empty() ? 0 : 0x80)));
        tagNumber >>= 7;
    } while (tagNumber);
    return Bytes{uint8_t(classAndForm | 0x1F)} + groups;
}

Bytes berLength(size_t length)
{
    if (length < 128)
        return {uint8_t(length)};
    Bytes octets;
    for (; length; length >>= 8)
        octets.insert(octets.begin(), uint8_t(length & 0xFF));
    return Bytes{uint8_t(0x80 | octets.size())} + octets;
}

Bytes berConstructed(int tagClass, uint32_t tagNumber, const Bytes &content)
{
    return berIdentifier(tagClass | 0x20, tagNumber) + berLength(content.size()) + content;
}

Bytes berSet(const Bytes &content)
{
    return Bytes{0x31} + berLength(content.size()) + content;
}

Bytes berInteger(int32_t value)
{
    Bytes octets;
    int64_t v = value;
    do {
        octets.insert(octets.begin(), uint8_t(v & 0xFF));
        v >>= 8;
    } while (!((v == 0 && !(octets.front() & 0x80)) || (v == -1 && (octets.front() & 0x80))));
    return Bytes{0x02} + berLength(octets.size()) + octets;
}

uint32_t valueTagNumber(int parameter, int stream)
{
    // Parameter 51 on stream 1: 0x02000020 | 0x33000 | 1 = 0x02033021.
    return 0x02000020u | (uint32_t(parameter) << 12) | uint32_t(stream);
}

Bytes valueElement(int parameter, int stream, int32_t raw)
{
    return berConstructed(0x80, valueTagNumber(parameter, stream), berSet(berConstructed(0x80, 3, berInteger(raw))));
}

Bytes valueMessage(const Bytes &elements)
{
    const Bytes open = {0x7F, 0x8F, 0xFF, 0xFE, 0xD9, 0x5C, 0x80, 0x30, 0x80};
    return open + elements + endOfMessage;
}
