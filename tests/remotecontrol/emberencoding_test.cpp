/*
 * Checks that Ember nodes and whole messages encode to exact BER octets: integers in the fewest
 * octets of two's complement, identifiers in the one-octet and high-tag-number forms, and lengths
 * as three-octet definite lengths that a container records while encoding and writes in the next
 * pass. The helper `encoded` runs one encode pass into a fresh EmberWriter, so calling it twice on
 * one container can give different octets. The request tests measure sizes and offsets against the
 * 83-octet request for parameter 51.
 */
#include "bertestmessages.h"

#include "remotecontrol/embercontainer.h"
#include "remotecontrol/emberinteger.h"
#include "remotecontrol/embermessages.h"
#include "remotecontrol/emberwriter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

Bytes encoded(EmberNode &node)
{
    EmberWriter writer;
    node.encode(writer);
    return writer.bytes();
}

// A value takes a second octet only when its sign bit would otherwise be wrong: 128 alone would be
// 0x80, which reads as -128, so it gets a leading 0x00. Likewise -129 needs 0xFF 0x7F, and
// 0x007FFFFF fits three octets because its top bit is clear.
TEST(EmberEncoding, IntegersTakeTheFewestOctetsOfTwosComplement)
{
    const struct
    {
        int32_t value;
        Bytes octets;
    } cases[] = {
        {0, {0x02, 0x01, 0x00}},
        {127, {0x02, 0x01, 0x7F}},
        {128, {0x02, 0x02, 0x00, 0x80}},
        {-128, {0x02, 0x01, 0x80}},
        {-129, {0x02, 0x02, 0xFF, 0x7F}},
        {0x00800000, {0x02, 0x04, 0x00, 0x80, 0x00, 0x00}},
        {0x007FFFFF, {0x02, 0x03, 0x7F, 0xFF, 0xFF}},
        {INT32_MIN, {0x02, 0x04, 0x80, 0x00, 0x00, 0x00}},
        {-1, {0x02, 0x01, 0xFF}},
    };
    for (const auto &c : cases) {
        EmberInteger integer(c.value);
        EXPECT_EQ(encoded(integer), c.octets) << c.value;
    }
}

TEST(EmberEncoding, ContainerIdentifiersByTagNumberAndClass)
{
    const struct
    {
        int tagClass;
        uint32_t tagNumber;
        Bytes identifier;
    } cases[] = {
        {EmberNode::Context, 30, {0xBE}},
        {EmberNode::Application, 30, {0x7E}},
        {EmberNode::Context, 31, {0xBF, 0x1F}},
        {EmberNode::Private, 31, {0xFF, 0x1F}},
        {EmberNode::Context, 127, {0xBF, 0x7F}},
        {EmberNode::Context, 128, {0xBF, 0x81, 0x00}},
        {EmberNode::Context, 0xA0000, {0xBF, 0xA8, 0x80, 0x00}},
        {EmberNode::Context, 0x02033021, {0xBF, 0x90, 0x8C, 0xE0, 0x21}},
        {EmberNode::Application, 0xFFFFACDD, {0x7F, 0x8F, 0xFF, 0xFE, 0xD9, 0x5D}},
    };
    // Up to 30 the number sits in the low five bits (30 gives 0xBE); from 31 those bits are all
    // ones and base-128 digits follow, each with the high bit set except the last, so 128 = 1·128
    // + 0 becomes 0x81 0x00.
    for (const auto &c : cases) {
        EmberContainer container(c.tagClass, c.tagNumber);
        // With an indefinite length the identifier is followed only by the length octet 0x80, as
        // the expectation appends.
        container.encodedLength = EmberNode::Indefinite;
        EXPECT_EQ(encoded(container), c.identifier + Bytes{0x80}) << c.tagNumber;
    }
}

TEST(EmberEncoding, DefiniteLengthsAreThreeOctetsAndLearntInTheCountingPass)
{
    EmberContainer container(EmberNode::Context, 2);
    container.addChild(std::make_shared<EmberInteger>(5));
    // The first pass writes a zero after 0x82 because no length is known yet; it records the
    // child's three octets (02 01 05), and the second pass writes that 3.
    EXPECT_EQ(encoded(container), (Bytes{0xA2, 0x82, 0x00, 0x00, 0x02, 0x01, 0x05}));
    EXPECT_EQ(container.encodedLength, 3);
    EXPECT_EQ(encoded(container), (Bytes{0xA2, 0x82, 0x00, 0x03, 0x02, 0x01, 0x05}));
    EXPECT_EQ(container.getTagNumber(), 2u);
    EXPECT_EQ(EmberInteger(1).getTagNumber(), 0u);
}

TEST(EmberEncoding, KeepAliveMessage)
{
    EXPECT_EQ(emberKeepAliveMessage(), (Bytes{0x7F, 0x8F, 0xFF, 0xFE, 0xD9, 0x5D, 0x80, 0x00, 0x00, 0x00, 0x00}));
}

TEST(EmberEncoding, SubscribeRequestOfTheWorkedExample)
{
    const Bytes expected = {
        0x7F, 0x8F, 0xFF, 0xFE, 0xD9, 0x5C, 0x80, 0x30, 0x80, 0xBF, 0xA8, 0x80, 0x00, 0x82, 0x00, 0x3F, 0x31,
        0x82, 0x00, 0x3B, 0xA4, 0x82, 0x00, 0x37, 0x31, 0x82, 0x00, 0x33, 0xA2, 0x82, 0x00, 0x2F, 0x31, 0x82,
        0x00, 0x2B, 0xBF, 0x33, 0x82, 0x00, 0x26, 0x31, 0x82, 0x00, 0x22, 0xBF, 0x42, 0x82, 0x00, 0x1D, 0x31,
        0x82, 0x00, 0x19, 0xA2, 0x82, 0x00, 0x15, 0x31, 0x82, 0x00, 0x11, 0xA1, 0x82, 0x00, 0x0D, 0x31, 0x82,
        0x00, 0x09, 0xFF, 0x87, 0x69, 0x82, 0x00, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    // Parameter 51 lies above 30, so its tag takes the two octets 0xBF 0x33; the next test
    // measures against this 83-octet result.
    EXPECT_EQ(emberRequestMessage(51, EmberSubscribe, 1), expected);
}

TEST(EmberEncoding, RequestSizesFollowTheParameterAndTheCode)
{
    // Parameter 1 fits the single octet 0xA1 in place of 0xBF 0x33, which makes the request one
    // octet shorter: 82.
    const Bytes one = emberRequestMessage(1, EmberSubscribe, 1);
    ASSERT_EQ(one.size(), 82u);
    EXPECT_EQ(one[36], 0xA1);
    // 301 = 2·128 + 45 takes three octets, 0xBF 0x82 0x2D, which makes the request one octet
    // longer than for 51.
    const Bytes big = emberRequestMessage(301, EmberSubscribe, 1);
    ASSERT_EQ(big.size(), 84u);
    EXPECT_EQ(Bytes(big.begin() + 36, big.begin() + 39), (Bytes{0xBF, 0x82, 0x2D}));
    // The code's own tag keeps its size, so only its last octet differs from the subscribe
    // request, and the size stays 83.
    const Bytes unsubscribe = emberRequestMessage(51, EmberUnsubscribe, 1);
    ASSERT_EQ(unsubscribe.size(), 83u);
    EXPECT_EQ(Bytes(unsubscribe.begin() + 70, unsubscribe.begin() + 73), (Bytes{0xFF, 0x87, 0x6A}));
    // The stream is the last context tag.
    EXPECT_EQ(emberRequestMessage(51, EmberSubscribe, 7)[62], 0xA7);
}

} // namespace
