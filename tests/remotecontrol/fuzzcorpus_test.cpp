#include "fuzz/emberdecoderexercise.h"

#include "support/seedprefixes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Every seed of the decoder's fuzz corpus runs cleanly under the sanitizers
// of the test build, whole and cut at every length.
TEST(EmberDecoderFuzzCorpus, SeedsAndTheirPrefixesDecodeCleanly)
{
    forEachSeedPrefix("emberdecoder", [](const char *data, size_t size) {
        exerciseEmberDecoder(reinterpret_cast<const uint8_t *>(data), size);
    });
}

TEST(EmberDecoderFuzzCorpus, RandomBytesOfTheProtocolAlphabet)
{
    std::mt19937 random(4711);
    const uint8_t alphabet[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x09, 0x0C, 0x0D, 0x1F, 0x30, 0x31, 0x3F, 0x40,
                                0x41, 0x7F, 0x80, 0x81, 0x82, 0x84, 0x85, 0xA3, 0xBF, 0xFF};
    for (int round = 0; round < 5000; ++round) {
        std::vector<uint8_t> input(random() % 96);
        for (uint8_t &octet : input)
            octet = alphabet[random() % sizeof alphabet];
        exerciseEmberDecoder(input.data(), input.size());
    }
}

} // namespace
