/*
 * Keeps the meter client's state in file-level atomic tables that any thread may set or read,
 * while the client thread owns the socket, reader and decoder. emberConnect creates the socket on
 * first use and hands it to the reader; the decoder pulls octets through that reader and passes
 * each matched value to emberStoreGrmValue, which bumps a count. emberServiceSubscriptions sends
 * pending subscriptions and turns count differences into changed marks. Requests and values
 * survive a reconnection; only the subscribed and changed marks are cleared.
 */
#include "remotecontrol/emberclient.h"

#include "remotecontrol/emberdecoder.h"
#include "remotecontrol/embermessages.h"
#include "remotecontrol/embersocketreader.h"
#include "remotecontrol/embertiming.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpSocket>

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

// Shared between the client thread and the threads that configure and read
// the client: each item is an atomic written by one side.
std::atomic<bool> grmSubscribeRequested[EmberParameters];
// Set once the subscription went out on the current connection; cleared with the connection so
// that it is sent again.
std::atomic<bool> grmSubscribed[EmberParameters];
std::atomic<bool> grmChanged[EmberParameters];
std::atomic<int32_t> grmPreviousCount[EmberParameters];
std::atomic<int32_t> grmReceiveCount[EmberParameters];
std::atomic<int32_t> grmValue[EmberParameters];
std::atomic<int32_t> emberPort{7600};
std::atomic<int32_t> emberStream{1};
std::atomic<bool> emberEnabled{false};

// The host text is the one item that is not a scalar.
QMutex &hostMutex()
{
    static QMutex mutex;
    return mutex;
}
QByteArray emberHost;

// The client thread's own.
QTcpSocket *emberSocket = nullptr;

// Parameter 0 can be stored and read but is never subscribed.
bool subscribable(int32_t parameter)
{
    return parameter >= 1 && parameter < EmberParameters;
}

bool inTable(int32_t parameter)
{
    return parameter >= 0 && parameter < EmberParameters;
}

void clearConnectionMarks()
{
    for (int i = 1; i < EmberParameters; ++i) {
        grmSubscribed[i] = false;
        grmChanged[i] = false;
    }
}

// Built on first call with emberSendKeepAlive as its callback; the decoder below reads through
// this one reader.
EmberSocketReader &reader()
{
    static EmberSocketReader instance(emberSendKeepAlive);
    return instance;
}

EmberDecoder &decoder()
{
    static EmberDecoder instance(reader(), emberStoreGrmValue);
    return instance;
}

// Octets sent while no connection is up are dropped without a trace.
void send(const std::vector<uint8_t> &bytes)
{
    if (!emberSocket || emberSocket->state() != QAbstractSocket::ConnectedState)
        return;
    emberSocket->write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    emberSocket->flush();
}

} // namespace

void emberPrint(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
}

// --- the tables ----------------------------------------------------------

void emberInit()
{
    for (int i = 0; i < EmberParameters; ++i) {
        grmSubscribeRequested[i] = false;
        grmSubscribed[i] = false;
        grmChanged[i] = false;
        grmPreviousCount[i] = 0;
        grmReceiveCount[i] = 0;
        grmValue[i] = 0;
    }
}

void emberSetHost(const char *host, int32_t port)
{
    {
        QMutexLocker locker(&hostMutex());
        emberHost = QByteArray(host);
    }
    emberPort = port;
    emberEnabled = true;
}

void emberSetStream(int32_t stream)
{
    emberStream = stream;
}

void emberAsyncSubscribeGrm(int32_t parameter)
{
    emberPrint("emberAsyncSubscribeGrm: %i\n", parameter);
    if (subscribable(parameter))
        grmSubscribeRequested[parameter] = true;
}

void emberAsyncClose()
{
    emberPrint("emberAsyncClose\n");
    emberEnabled = false;
    for (int i = 1; i < EmberParameters; ++i) {
        grmSubscribed[i] = false;
        grmSubscribeRequested[i] = false;
    }
}

bool emberIsGrmChanged(int32_t parameter)
{
    return subscribable(parameter) && grmChanged[parameter];
}

// Scales by -1/32: a raw 160 reads as -5 dB, a raw -32 as +1 dB.
float emberGetGrmValue(int32_t parameter)
{
    return inTable(parameter) ? float(grmValue[parameter]) * -0.03125f : 0.0f;
}

int32_t emberGetGrmCount(int32_t parameter)
{
    return inTable(parameter) ? grmReceiveCount[parameter].load() : 0;
}

// Counts every arrival, even of an unchanged value, so a changed mark means a value came, not that
// it differed.
void emberStoreGrmValue(int32_t parameter, int32_t value)
{
    if (!inTable(parameter))
        return;
    grmValue[parameter] = value;
    ++grmReceiveCount[parameter];
}

// --- the client thread ---------------------------------------------------

bool emberIsConnected()
{
    // Also true while looking up the host or connecting, not only once connected.
    return emberSocket && emberSocket->state() != QAbstractSocket::UnconnectedState;
}

bool emberIsEnabled()
{
    return emberEnabled;
}

// Returns true after any attempt, failed or not; the outcome shows in emberIsConnected. The pause
// after connecting applies either way.
bool emberConnect()
{
    QByteArray host;
    {
        QMutexLocker locker(&hostMutex());
        host = emberHost;
    }
    if (host.isEmpty())
        return false;
    const int32_t port = emberPort;
    if (!emberSocket) {
        emberSocket = new QTcpSocket;
        reader().setSocket(emberSocket);
    }
    if (emberIsConnected())
        return true;
    emberPrint("connecting %s:%i ...\n", host.constData(), port);
    emberSocket->connectToHost(QString::fromLatin1(host), quint16(port), QIODevice::ReadWrite);
    if (emberSocket->waitForConnected(emberTiming().connectTimeoutMs)) {
        emberPrint("connected\n");
        // Nothing of an earlier connection may be read as this one's.
        reader().reset();
        decoder().reset();
    } else {
        emberPrint("Failed to connect\n");
        emberSocket->abort();
    }
    emberSleep(emberTiming().afterConnectMs);
    return true;
}

void emberClose()
{
    if (!emberIsConnected())
        return;
    clearConnectionMarks();
    emberPrint("emberClose\n");
    emberSocket->abort();
}

// The reader lets go of the socket before it is deleted, so it is never read after freeing.
void emberDeleteSocket()
{
    reader().setSocket(nullptr);
    reader().reset();
    decoder().reset();
    if (emberSocket)
        emberSocket->abort();
    delete emberSocket;
    emberSocket = nullptr;
}

void emberSubscribeGrm(int32_t parameter)
{
    emberPrint("emberSubscribeGrm: %i\n", parameter);
    emberSendRequest(parameter, EmberSubscribe);
}

void emberUnsubscribeGrm(int32_t parameter)
{
    emberPrint("emberUnsubscribeGrm: %i\n", parameter);
    emberSendRequest(parameter, EmberUnsubscribe);
}

void emberSendKeepAlive()
{
    send(emberKeepAliveMessage());
}

void emberSendRequest(int32_t parameter, int32_t code)
{
    send(emberRequestMessage(parameter, code, emberStream));
}

void emberServiceSubscriptions()
{
    for (int i = 1; i < EmberParameters; ++i) {
        // A request waits until connected; the subscribed mark stops it from going out twice on
        // one connection.
        if (grmSubscribeRequested[i] && !grmSubscribed[i] && emberIsConnected()) {
            emberSubscribeGrm(i);
            grmSubscribed[i] = true;
        }
        const int32_t count = emberGetGrmCount(i);
        // Example: count 7 at the last step and 9 now gives changed, and 9 is kept; with no
        // arrival before the next step the mark clears.
        grmChanged[i] = count != grmPreviousCount[i];
        grmPreviousCount[i] = count;
    }
}

void emberDecodeElement()
{
    // The stream is taken before every element, so emberSetStream acts from the next element on.
    decoder().setStream(emberStream);
    decoder().decodeElement();
}

void emberClearSubscriptionMarks()
{
    clearConnectionMarks();
}
