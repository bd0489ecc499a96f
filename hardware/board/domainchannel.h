#ifndef HARDWARE_BOARD_DOMAINCHANNEL_H
#define HARDWARE_BOARD_DOMAINCHANNEL_H

class Domain;

// The source of one output channel of a domain: an input channel of a
// domain. A channel with no other source points at its own domain; an index
// of -1 means no source.
class DomainChannel
{
public:
    DomainChannel(Domain *sourceDomain, int sourceIndex)
        : sourceDomain(sourceDomain), sourceIndex(sourceIndex)
    {
    }
    virtual ~DomainChannel() = default;

    Domain *sourceDomain; // not owned, never null
    int sourceIndex;
};

#endif
