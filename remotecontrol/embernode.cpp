#include "remotecontrol/embernode.h"

#include "remotecontrol/emberwriter.h"

EmberNode::~EmberNode() = default;

void EmberNode::encode(EmberWriter &)
{
}

uint32_t EmberNode::getTagNumber() const
{
    return 0;
}

std::shared_ptr<EmberNode> EmberNode::addChild(std::shared_ptr<EmberNode> child)
{
    children.push_back(child);
    return child;
}

void EmberNode::encodeLengthAndChildren(EmberWriter &writer)
{
    if (encodedLength == Indefinite) {
        writer.putByte(0x80);
    } else {
        // Always three octets, so that the counting pass and the writing
        // pass put the same number of octets.
        writer.putByte(0x82);
        writer.putByte((encodedLength >> 8) & 0xFF);
        writer.putByte(encodedLength & 0xFF);
    }
    const int32_t start = writer.byteCount();
    for (const std::shared_ptr<EmberNode> &child : children)
        child->encode(writer);
    if (encodedLength != Indefinite)
        encodedLength = writer.byteCount() - start;
}
