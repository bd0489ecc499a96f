#ifndef REMOTECONTROL_EMBERNODE_H
#define REMOTECONTROL_EMBERNODE_H

#include <cstdint>
#include <memory>
#include <vector>

class EmberWriter;

// An element of an outgoing message. A node owns its children; a
// constructed element puts its identifier, its length and then its children.
class EmberNode
{
public:
    enum TagClass { Application = 0x40, Context = 0x80, Private = 0xC0 };
    // encodedLength of an element sent with the indefinite length.
    static const int32_t Indefinite = -1;

    EmberNode() = default;
    explicit EmberNode(int tagClass) : tagClass(tagClass) {}
    virtual ~EmberNode();
    EmberNode(const EmberNode &) = delete;
    EmberNode &operator=(const EmberNode &) = delete;

    virtual void encode(EmberWriter &writer);
    virtual uint32_t getTagNumber() const;

    // Appends the child and returns it.
    std::shared_ptr<EmberNode> addChild(std::shared_ptr<EmberNode> child);

    std::vector<std::shared_ptr<EmberNode>> children;
    int tagClass = Context;
    // Indefinite, or the content length the counting pass found (0 when built).
    int32_t encodedLength = 0;

protected:
    // The length octets (0x80, or always 0x82 and two octets), the children,
    // and for a definite length the content length learnt on the way.
    void encodeLengthAndChildren(EmberWriter &writer);
};

#endif
