#ifndef REMOTECONTROL_EMBERMESSAGES_H
#define REMOTECONTROL_EMBERMESSAGES_H

#include <cstdint>
#include <vector>

// The messages the client sends to the console.

// Request codes of emberRequestMessage.
enum EmberRequestCode { EmberSubscribe = 1001, EmberUnsubscribe = 1002 };

// The fixed 11-octet keep-alive message.
std::vector<uint8_t> emberKeepAliveMessage();

// The subscribe or unsubscribe request of a parameter on a stream: the
// element tree with its definite lengths learnt in a counting pass, then
// the end-of-contents octets of its two indefinite elements.
std::vector<uint8_t> emberRequestMessage(int32_t parameter, int32_t code, int32_t stream);

#endif
