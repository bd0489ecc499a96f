#include "fuzz/configxmlexercise.h"

#include "support/seedprefixes.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Every seed of the reader's fuzz corpus runs cleanly under the sanitizers of
// the test build, whole and cut at every length.
TEST(ConfigXmlFuzzCorpus, SeedsAndTheirPrefixesReadCleanly)
{
    forEachSeedPrefix("configxml", exerciseConfigXml);
}

TEST(ConfigXmlFuzzCorpus, RandomBytesOfTheMarkupAlphabet)
{
    std::mt19937 random(12345);
    const char alphabet[] = "<>/?&;!ab \n\t\"=\xe9";
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 64, ' ');
        for (char &c : text)
            c = alphabet[random() % (sizeof alphabet - 1)];
        exerciseConfigXml(text.data(), text.size());
    }
}

} // namespace
