/*
 * Collects the current network values. It runs ifconfig and "route -n" and reads resolv.conf at
 * the path mappedPath gives, then parses each text with a take method that fills one or two
 * fields. A program that fails to start, or does not finish within the timeout, yields an empty
 * text, so its fields stay empty.
 */
#include "menu/networkstatus.h"

#include "utility/directory.h"
#include "utility/process.h"

#include <QFile>
#include <QStringList>

namespace {

// The programs print a few lines at once; one that hangs is given up.
const int programTimeoutMs = 5000;

QString programOutput(const char *program, const ProcessArguments &arguments)
{
    Process process(program, arguments);
    QByteArray out;
    QByteArray err;
    // Only the standard output is parsed, as Latin-1.
    if (!process.isStarted() || !process.finish(programTimeoutMs, &out, &err))
        return QString();
    return QString::fromLatin1(out);
}

} // namespace

NetworkStatus NetworkStatus::read()
{
    NetworkStatus status;
    status.takeIfconfig(programOutput("ifconfig", ProcessArguments()));
    QFile resolv(mappedPath(QStringLiteral("/etc/resolv.conf")));
    if (resolv.open(QIODevice::ReadOnly | QIODevice::Text))
        status.takeResolvConf(QString::fromLatin1(resolv.readAll()));
    ProcessArguments routeArguments;
    status.takeRoute(programOutput("route", addArgument(routeArguments, "-n")));
    return status;
}

void NetworkStatus::takeIfconfig(const QString &output)
{
    const QStringList tokens = output.simplified().split(QLatin1Char(' '));
    for (const QString &token : tokens) {
        const QStringList parts = token.split(QLatin1Char(':'));
        if (parts.size() == 2) {
            if (parts.at(0) == QLatin1String("addr"))
                ipAddress = parts.at(1);
            else if (parts.at(0) == QLatin1String("Mask"))
                netmask = parts.at(1);
        }
        // The scan stops as soon as both values are set, so later interfaces do not overwrite
        // them.
        if (!ipAddress.isEmpty() && !netmask.isEmpty())
            return;
    }
}

void NetworkStatus::takeResolvConf(const QString &text)
{
    // Every matching line overwrites the value: the last one wins.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.contains(QLatin1String("nameserver")))
            continue;
        // Lines are split on single spaces without simplifying, so a line with a tab or a double
        // space between its words gives other than two parts and is skipped.
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() == 2)
            nameserver = parts.at(1).simplified();
    }
}

void NetworkStatus::takeRoute(const QString &output)
{
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.simplified().split(QLatin1Char(' '));
        // The fourth column of "route -n" holds the flags. The first row whose flags contain G
        // supplies the gateway from its second column.
        if (parts.size() > 3 && parts.at(3).contains(QLatin1Char('G'))) {
            gateway = parts.at(1);
            return;
        }
    }
}
