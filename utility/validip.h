#ifndef UTILITY_VALIDIP_H
#define UTILITY_VALIDIP_H

class QString;

// True for a dotted IPv4 address of four decimal parts 0 to 255 without
// leading zeros ("192.168.1.1", "0.0.0.0"). The system menu checks typed
// addresses with it, the settings import checks imported ones.
bool validIp(const QString &text);

#endif
