/*
 * Builds the two outgoing messages as octet vectors. The keep-alive is an application-class
 * container of indefinite length with no children, followed by four zero octets. The request is an
 * element tree. An indefinite application-class root holds an indefinite SEQUENCE. Below that sit
 * a context container, six SET-and-context pairs from requestPath with the parameter and stream
 * filled in, and a SET holding a private-class container tagged with the request code that wraps
 * an INTEGER 0. The tree is encoded twice through one writer: first only counted, so that every
 * definite-length node learns its content length, then written.
 */
#include "remotecontrol/embermessages.h"

#include "remotecontrol/embercontainer.h"
#include "remotecontrol/emberinteger.h"
#include "remotecontrol/embersequence.h"
#include "remotecontrol/emberset.h"
#include "remotecontrol/emberwriter.h"

namespace {

// Tag numbers of the two message roots.
const uint32_t keepAliveTag = 0xFFFFACDD;
const uint32_t requestTag = 0xFFFFACDC;
const uint32_t requestBodyTag = 0xA0000;

// The context-class containers between the body and the request code, each
// below a SET of its own: fixed tag numbers, the parameter and the stream.
enum PathStep { Fixed, Parameter, Stream };
struct RequestLevel
{
    PathStep step;
    uint32_t tagNumber;
};
// The tagNumber of the Parameter and Stream rows is never read; those rows take their tag from the
// arguments.
const RequestLevel requestPath[] = {
    {Fixed, 4}, {Fixed, 2}, {Parameter, 0}, {Fixed, 66}, {Fixed, 2}, {Stream, 0},
};

std::shared_ptr<EmberNode> container(int tagClass, uint32_t tagNumber)
{
    return std::make_shared<EmberContainer>(tagClass, tagNumber);
}

} // namespace

std::vector<uint8_t> emberKeepAliveMessage()
{
    EmberWriter writer;
    EmberContainer root(EmberNode::Application, keepAliveTag);
    root.encodedLength = EmberNode::Indefinite;
    root.encode(writer);
    for (int i = 0; i < 4; ++i)
        writer.putByte(0x00);
    return writer.bytes();
}

std::vector<uint8_t> emberRequestMessage(int32_t parameter, int32_t code, int32_t stream)
{
    auto root = container(EmberNode::Application, requestTag);
    root->encodedLength = EmberNode::Indefinite;
    auto sequence = root->addChild(std::make_shared<EmberSequence>());
    sequence->encodedLength = EmberNode::Indefinite;
    std::shared_ptr<EmberNode> node = sequence->addChild(container(EmberNode::Context, requestBodyTag));
    for (const RequestLevel &level : requestPath) {
        node = node->addChild(std::make_shared<EmberSet>());
        const uint32_t tag = level.step == Parameter ? uint32_t(parameter)
                             : level.step == Stream  ? uint32_t(stream)
                                                     : level.tagNumber;
        node = node->addChild(container(EmberNode::Context, tag));
    }
    node = node->addChild(std::make_shared<EmberSet>());
    node = node->addChild(container(EmberNode::Private, uint32_t(code)));
    node->addChild(std::make_shared<EmberInteger>(0));

    EmberWriter writer;
    // In the counting pass nothing is stored, but each definite-length node records its content
    // length as it closes. Resetting the count before the second pass keeps byteCount in step.
    // Because lengths always take three octets, the written pass puts exactly the counted octets,
    // now carrying the learnt lengths.
    writer.setWriteEnabled(false);
    root->encode(writer);
    writer.setByteCount(0);
    writer.setWriteEnabled(true);
    root->encode(writer);
    // Two end-of-contents pairs: the first closes the SEQUENCE, the second the root.
    for (int i = 0; i < 4; ++i)
        writer.putByte(0x00);
    return writer.bytes();
}
