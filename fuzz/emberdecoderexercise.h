#ifndef FUZZ_EMBERDECODEREXERCISE_H
#define FUZZ_EMBERDECODEREXERCISE_H

#include "remotecontrol/emberbytesource.h"
#include "remotecontrol/emberdecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// Feeds arbitrary bytes to the remote-control decoder as a console's input.
// The first byte chooses the size of the receive chunks (1 to 64 octets; a
// drop forgets the rest of the current chunk, as the client forgets the rest
// of its receive buffer) and the stream (0 to 3). A refused message ends the
// "connection": the decoder starts afresh on the rest, as after a
// reconnection. Every value must name a parameter of the client's tables.
// Shared by the fuzz target and the test that replays its seed corpus.
class ChunkedEmberInput : public EmberByteSource
{
public:
    ChunkedEmberInput(const uint8_t *data, size_t size, size_t chunk) : m_data(data), m_size(size), m_chunk(chunk) {}

    int readByte() override
    {
        if (m_position >= m_size)
            throw std::runtime_error("end of input\n");
        return m_data[m_position++];
    }
    void dropBuffered(const char *) override
    {
        m_position += m_chunk - m_position % m_chunk;
        if (m_position > m_size)
            m_position = m_size;
    }
    bool atEnd() const { return m_position >= m_size; }
    size_t position() const { return m_position; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_chunk;
    size_t m_position = 0;
};

inline void exerciseEmberDecoder(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    ChunkedEmberInput input(data + 1, size - 1, size_t(data[0] % 64) + 1);
    EmberDecoder decoder(input, [](int parameter, int32_t) {
        if (parameter < 0 || parameter >= 512) {
            std::fprintf(stderr, "value for parameter %d\n", parameter);
            std::abort();
        }
    });
    decoder.setStream(data[0] >> 6);
    while (!input.atEnd()) {
        const size_t before = input.position();
        try {
            decoder.decodeElement();
        } catch (const std::runtime_error &) {
            decoder.reset();
        }
        // Every call reads at least the identifier octet.
        if (input.position() == before) {
            std::fprintf(stderr, "the decoder read nothing at %zu\n", before);
            std::abort();
        }
    }
}

#endif // FUZZ_EMBERDECODEREXERCISE_H
