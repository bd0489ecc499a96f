#ifndef REMOTECONTROL_EMBERBYTESOURCE_H
#define REMOTECONTROL_EMBERBYTESOURCE_H

// Where the decoder takes the console's octets from.
class EmberByteSource
{
public:
    virtual ~EmberByteSource();

    // The next octet (0 to 255). Throws std::runtime_error with a message
    // text when no more input can come (connection closed, time-out).
    virtual int readByte() = 0;
    // Forgets the octets received but not read yet, so that the next octet
    // comes from new input; the reason is for the warning.
    virtual void dropBuffered(const char *reason) = 0;
};

#endif
