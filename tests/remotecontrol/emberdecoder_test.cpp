/*
 * Feeds EmberDecoder from ChunkSource, which hands out the octets of receive-sized chunks and
 * forgets the rest of a chunk on each drop, and collects every value the decoder reports through
 * its callback. decodeAll calls decodeElement until the chunks run out and returns the text of the
 * first runtime_error. The tests check which element paths store a value and for which stream, how
 * a match carries across calls, when input is dropped rather than refused, and the exact refusal
 * texts.
 */
#include "bertestmessages.h"

#include "remotecontrol/emberbytesource.h"
#include "remotecontrol/emberdecoder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The console's input in receive chunks; a drop forgets the rest of the
// current chunk. Reading past the last chunk throws, as a closed socket.
class ChunkSource : public EmberByteSource
{
public:
    void add(const Bytes &chunk) { m_chunks.push_back(chunk); }

    // Steps over used-up and empty chunks before reading, so chunk boundaries are invisible to the
    // decoder.
    int readByte() override
    {
        while (m_chunk < m_chunks.size() && m_position >= m_chunks[m_chunk].size()) {
            ++m_chunk;
            m_position = 0;
        }
        if (m_chunk >= m_chunks.size())
            throw std::runtime_error("end of input\n");
        return m_chunks[m_chunk][m_position++];
    }
    // Keeps the reason for the test and moves to the next chunk, so the unread rest of the current
    // one is never read.
    void dropBuffered(const char *reason) override
    {
        drops.push_back(reason);
        ++m_chunk;
        m_position = 0;
    }
    // The same skipping as readByte, so trailing empty chunks count as the end.
    bool atEnd()
    {
        while (m_chunk < m_chunks.size() && m_position >= m_chunks[m_chunk].size()) {
            ++m_chunk;
            m_position = 0;
        }
        return m_chunk >= m_chunks.size();
    }

    std::vector<std::string> drops;

private:
    std::vector<Bytes> m_chunks;
    size_t m_chunk = 0;
    size_t m_position = 0;
};

class EmberDecoderTest : public ::testing::Test
{
protected:
    // Decodes until the input ends; the text of a refusal, or empty.
    std::string decodeAll()
    {
        // Returns an empty text only when the input ends between elements; running out inside one
        // throws end of input from readByte, which comes back like a refusal.
        while (!source.atEnd()) {
            try {
                decoder.decodeElement();
            } catch (const std::runtime_error &error) {
                return error.what();
            }
        }
        return std::string();
    }

    ChunkSource source;
    std::vector<std::pair<int, int32_t>> values;
    // Declared after source and values, so both are built before the decoder that uses them.
    EmberDecoder decoder{source, [this](int parameter, int32_t value) { values.emplace_back(parameter, value); }};
};

using Values = std::vector<std::pair<int, int32_t>>;

TEST_F(EmberDecoderTest, SelectsValuesByTagPatternAndStream)
{
    decoder.setStream(1);
    source.add(valueMessage(valueElement(51, 1, 320) + valueElement(301, 1, -64) + valueElement(52, 2, 7)));
    EXPECT_EQ(decodeAll(), "");
    // The element for stream 2 is passed over.
    EXPECT_EQ(values, (Values{{51, 320}, {301, -64}}));
    EXPECT_TRUE(source.drops.empty());

    // The worked example's identifier, and bits 8 to 11 ignored.
    values.clear();
    source.add(Bytes{0xBF, 0x90, 0x8C, 0xE0, 0x21, 0x0A, 0x31, 0x08, 0xA3, 0x06, 0x02, 0x04, 0x00, 0x00, 0x01, 0x40});
    // valueTagNumber(3, 1) is 0x02003021; or-ing in 0xF00 gives 0x02003F21, which still yields
    // parameter 3 on stream 1.
    source.add(berConstructed(0x80, valueTagNumber(3, 1) | 0xF00, berSet(berConstructed(0x80, 3, berInteger(9)))));
    EXPECT_EQ(decodeAll(), "");
    EXPECT_EQ(values, (Values{{51, 320}, {3, 9}}));
}

TEST_F(EmberDecoderTest, OnlyTheExactPathStoresAValue)
{
    decoder.setStream(1);
    const uint32_t tag = valueTagNumber(51, 1);
    // Each of these comes close to a value element, yet none may store anything or cause a drop.
    const Bytes paths[] = {
        // [4] in place of [3].
        berConstructed(0x80, tag, berSet(berConstructed(0x80, 4, berInteger(320)))),
        // A primitive element in between resets the match.
        berConstructed(0x80, tag, Bytes{0x01, 0x01, 0xFF} + berSet(berConstructed(0x80, 3, berInteger(320)))),
        // A string, not an INTEGER, after [3].
        berConstructed(0x80, tag, berSet(berConstructed(0x80, 3, Bytes{0x04, 0x01, 0x41}))),
        // Parameter 512 and above is outside the tables.
        berConstructed(0x80, valueTagNumber(512, 1), berSet(berConstructed(0x80, 3, berInteger(320)))),
        // Wrong marker bits.
        berConstructed(0x80, tag ^ 0x01000000, berSet(berConstructed(0x80, 3, berInteger(320)))),
    };
    for (const Bytes &path : paths)
        source.add(path);
    EXPECT_EQ(decodeAll(), "");
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(source.drops.empty());
}

TEST_F(EmberDecoderTest, IndefiniteLengthDecodesOneChildAndTheMatchCarriesOver)
{
    decoder.setStream(1);
    // [tag] indefinite { SET indefinite { [3] indefinite { INTEGER } } }
    source.add(berIdentifier(0xA0, valueTagNumber(51, 1)) + Bytes{0x80, 0x31, 0x80, 0xA3, 0x80}
               + berInteger(100));
    // One call is enough to reach the INTEGER through all three indefinite levels.
    decoder.decodeElement();
    EXPECT_EQ(values, (Values{{51, 100}}));

    // A match begun in one call ends in the next: the tag element closed by
    // an end-of-contents pair, then a constructed element holding [3].
    values.clear();
    source.add(berSet(berIdentifier(0xA0, valueTagNumber(52, 1)) + Bytes{0x80, 0x00, 0x00})
               + Bytes{0xA0, 0x05, 0xA3, 0x03, 0x02, 0x01, 0x05});
    decoder.decodeElement();
    // The call ends after the SET with match state 1, which the next call picks up: the [3] inside
    // the following [0] element completes the path for parameter 52.
    EXPECT_EQ(decoder.matchState(), 1);
    EXPECT_TRUE(values.empty());
    decoder.decodeElement();
    EXPECT_EQ(values, (Values{{52, 5}}));
    EXPECT_TRUE(source.drops.empty());
}

TEST_F(EmberDecoderTest, EndOfMessageResetsTheMatchAndALoneZeroDropsTheBuffer)
{
    decoder.setStream(1);
    source.add(berSet(berIdentifier(0xA0, valueTagNumber(51, 1)) + Bytes{0x80, 0x00, 0x00}) + endOfMessage);
    decoder.decodeElement();
    EXPECT_EQ(decoder.matchState(), 1);
    decoder.decodeElement();
    // The end-of-message octets, decoded in a call of their own, bring the state back to 0 without
    // a drop.
    EXPECT_EQ(decoder.matchState(), 0);
    EXPECT_TRUE(source.drops.empty());

    // These zero octets are refused as out of place; the drop takes the rest of this chunk, value
    // 1 with it, and only the next chunk's value 2 arrives.
    source.add(Bytes{0x00, 0x00, 0x05} + valueElement(51, 1, 1));
    source.add(valueElement(51, 1, 2));
    EXPECT_EQ(decodeAll(), "");
    EXPECT_EQ(source.drops, std::vector<std::string>{"end-of-contents octets out of place"});
    EXPECT_EQ(values, (Values{{51, 2}}));
}

TEST_F(EmberDecoderTest, ZeroLengthDropsTheBufferAndAbandonsTheMessage)
{
    decoder.setStream(1);
    // An empty SET inside a value element, then a value in the same chunk:
    // both go; the next chunk is read afresh, not as the rest of the element.
    source.add(berConstructed(0x80, valueTagNumber(51, 1), Bytes{0x31, 0x00, 0xA3, 0x03} + berInteger(7)));
    // The empty SET drops the rest of its chunk, the [3] and value 7 included; the last chunk
    // gives a zero length in long form, 81 00.
    source.add(valueElement(51, 1, 8));
    source.add(Bytes{0x02, 0x81, 0x00});
    EXPECT_EQ(decodeAll(), "");
    EXPECT_EQ(source.drops.size(), 2u);
    EXPECT_EQ(values, (Values{{51, 8}}));
}

TEST_F(EmberDecoderTest, PrimitiveContentIsSkippedByType)
{
    decoder.setStream(1);
    const Bytes skipped = Bytes{0x01, 0x01, 0xFF}                         // BOOLEAN
                          + Bytes{0x04, 0x03, 'a', 'b', 'c'}               // OCTET STRING
                          + Bytes{0x0C, 0x02, 'x', 'y'}                    // UTF8String
                          + Bytes{0x18, 0x01, '2'}                         // GeneralizedTime
                          + Bytes{0x09, 0x01, 0x40}                        // REAL +infinity
                          + Bytes{0x09, 0x04, 0x80, 0x01, 0x03, 0x05}      // REAL 1 + 1 + 2
                          + Bytes{0x0D, 0x03, 0x81, 0x01, 0x02}            // RELATIVE-OID
                          + Bytes{0x02, 0x06, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x40}; // long INTEGER
    // Under the [3] of parameter 51 the INTEGER comes only after other elements, so it is skipped
    // along with them.
    source.add(berConstructed(0x80, valueTagNumber(51, 1), berSet(berConstructed(0x80, 3, skipped))));
    source.add(berConstructed(0x80, valueTagNumber(52, 1),
                              berSet(berConstructed(0x80, 3, Bytes{0x02, 0x06, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x40}))));
    EXPECT_EQ(decodeAll(), "");
    // Only the INTEGER right after [3] counts: the low 32 bits of the long one.
    EXPECT_EQ(values, (Values{{52, 0x140}}));
    EXPECT_TRUE(source.drops.empty());
}

TEST_F(EmberDecoderTest, MalformedInputIsRefusedWithoutReadingPastIt)
{
    Bytes deep;
    // MaxDepth + 2 levels, past the limit in both forms: indefinite SEQUENCEs here, definite SETs
    // below.
    for (int i = 0; i <= EmberDecoder::MaxDepth + 1; ++i)
        deep = deep + Bytes{0x30, 0x80};
    Bytes deepDefinite = berInteger(1);
    for (int i = 0; i <= EmberDecoder::MaxDepth + 1; ++i)
        deepDefinite = berSet(deepDefinite);
    // For instance, in 31 03 02 05 the SET holds three octets but its INTEGER claims five, and in
    // 31 84 80 00 00 00 the four length octets give 0x80000000, which needs the 32nd bit.
    const struct
    {
        Bytes input;
        const char *refusal;
    } cases[] = {
        {deep, "nesting too deep"},
        {deepDefinite, "nesting too deep"},
        {Bytes{0x31, 0x03, 0x02, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00}, "length beyond its container"},
        {Bytes{0x31, 0x03, 0x0D, 0x01, 0x81, 0x81, 0x01}, "element runs past its container"},
        {Bytes{0x31, 0x85, 0x01, 0x00, 0x00, 0x00, 0x00}, "length of more than four octets"},
        {Bytes{0x31, 0x84, 0x80, 0x00, 0x00, 0x00}, "length beyond 31 bits"},
        {Bytes{0x02, 0x80, 0x01, 0x00, 0x00}, "primitive element of indefinite length"},
        {Bytes{0x09, 0x01, 0x42}, "one-octet REAL"},
        {Bytes{0x09, 0x02, 0x03, 0x00}, "REAL shorter than its exponent"},
        {Bytes{0x3F, 0x90, 0x80, 0x80, 0x80, 0x00, 0x80}, "tag number beyond 32 bits"},
        {Bytes{0x3F, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 0x80}, "tag number of more than five octets"},
    };
    for (const auto &c : cases) {
        ChunkSource input;
        input.add(c.input);
        // A new source and decoder for each case, with no callback, so nothing from an earlier
        // case carries over.
        EmberDecoder fresh(input, nullptr);
        try {
            fresh.decodeElement();
            // Reached only when no refusal was thrown.
            ADD_FAILURE() << c.refusal << ": accepted";
        } catch (const std::runtime_error &error) {
            EXPECT_EQ(std::string(error.what()), std::string("malformed message: ") + c.refusal + "\n");
        }
    }
}

TEST_F(EmberDecoderTest, EndOfContentsMayCloseADefiniteContainer)
{
    decoder.setStream(1);
    // SET (definite) { SEQUENCE (indefinite) { INTEGER } 00 00 }, then a value.
    source.add(berSet(Bytes{0x30, 0x80} + berInteger(1) + Bytes{0x00, 0x00}) + valueElement(51, 1, 3));
    EXPECT_EQ(decodeAll(), "");
    EXPECT_TRUE(source.drops.empty());
    EXPECT_EQ(values, (Values{{51, 3}}));
}

} // namespace
