#ifndef MENU_NETWORKSTATUS_H
#define MENU_NETWORKSTATUS_H

#include <QString>

// The network values in force, as the system reports them: the first IPv4
// address and netmask of ifconfig, the default gateway of "route -n" and the
// last name server of /etc/resolv.conf. Values that are not found stay
// empty. Shown only; never written into the settings.
struct NetworkStatus
{
    QString ipAddress;
    QString netmask;
    QString gateway;
    QString nameserver;

    // Runs the programs and reads the file (in the order ifconfig,
    // /etc/resolv.conf, route).
    static NetworkStatus read();

    // The reading rules on the texts themselves.
    void takeIfconfig(const QString &output);
    void takeResolvConf(const QString &text);
    void takeRoute(const QString &output);
};

#endif
