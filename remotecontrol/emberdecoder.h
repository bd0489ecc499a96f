#ifndef REMOTECONTROL_EMBERDECODER_H
#define REMOTECONTROL_EMBERDECODER_H

#include <cstdint>
#include <functional>

class EmberByteSource;

// Walks the console's messages element by element and picks out the
// gain-reduction values: the first primitive element after a constructed
// element whose tag number selects a parameter on our stream, then any
// constructed element, then a constructed element with tag number 3. When
// that primitive element is an INTEGER, its value goes to the sink.
//
// Input is checked as it is read: every length must fit its container and
// 31 bits, tag numbers 32 bits, nesting MaxDepth levels. A violation, and
// the forms the protocol leaves undefined (a primitive element of indefinite
// length, a one-octet REAL other than the infinities, a REAL shorter than
// its exponent), throw std::runtime_error ("malformed message: ...\n"): the
// connection is no longer in step. A zero length, or a 0x00 identifier not
// followed by three more 0x00 octets, drops the rest of the received input
// and abandons the element being decoded with its match; the connection
// stays.
class EmberDecoder
{
public:
    using ValueSink = std::function<void(int parameter, int32_t value)>;
    static const int MaxDepth = 64;

    EmberDecoder(EmberByteSource &source, ValueSink sink);

    // The stream whose values are selected.
    void setStream(int32_t stream) { m_stream = stream; }
    // Reads and handles one element with its children. An element of
    // indefinite length decodes only its first child; what follows it is
    // decoded by later calls, and a match in progress carries over.
    void decodeElement();
    // Forgets a match in progress (a new connection).
    void reset();

    int matchState() const { return m_matchState; }

private:
    enum Outcome { Decoded, Dropped };
    static const int64_t Unbounded = INT64_MAX;

    Outcome decode(int depth, int64_t limit);
    Outcome endOfContents(int64_t limit);
    Outcome drop(const char *reason);
    int readByte(int64_t limit);
    uint32_t readTagNumber(int64_t limit);
    // The content length, or -1 for the indefinite form.
    int64_t readLength(int64_t limit);
    int32_t readInteger(int64_t length, int64_t limit);
    void skip(int64_t count, int64_t limit);
    void decodePrimitive(uint32_t tagNumber, int64_t length, int64_t limit);
    void readReal(int64_t length, int64_t limit);
    void advanceMatch(uint32_t tagNumber);

    EmberByteSource &m_source;
    ValueSink m_sink;
    int64_t m_consumed = 0;
    int32_t m_stream = 1;
    int m_matchState = 0;
    int m_matchParameter = 0;
};

#endif
