#ifndef TESTS_REMOTECONTROL_BERTESTMESSAGES_H
#define TESTS_REMOTECONTROL_BERTESTMESSAGES_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The console's side of the protocol, written independently of the
// client's encoder: elements put together octet by octet.
using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes &b);
// An identifier octet with a tag number of any size (base 128 above 30).
Bytes berIdentifier(int classAndForm, uint32_t tagNumber);
// The short form below 128, else the long form in as few octets as needed.
Bytes berLength(size_t length);
Bytes berConstructed(int tagClass, uint32_t tagNumber, const Bytes &content);
Bytes berSet(const Bytes &content);
Bytes berInteger(int32_t value);
// The tag number that selects a parameter on a stream.
uint32_t valueTagNumber(int parameter, int stream);
// [value tag]{ SET { [3] { INTEGER raw } } }, the selected element alone.
Bytes valueElement(int parameter, int stream, int32_t raw);
// A whole message as a console sends it: an application-class root and a
// SEQUENCE, both of indefinite length, around the value elements, then the
// end-of-message marker.
Bytes valueMessage(const Bytes &elements);
const Bytes endOfMessage = {0, 0, 0, 0};

#endif
