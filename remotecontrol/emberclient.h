#ifndef REMOTECONTROL_EMBERCLIENT_H
#define REMOTECONTROL_EMBERCLIENT_H

#include <cstdint>

// The client of a mixing console's gain-reduction meters: one connection,
// kept by EmberThread, subscriptions of the parameters the measuring screen
// needs, and a table of the values received. Every table has EmberParameters
// entries indexed by the parameter number; 1 to 511 take part in
// subscriptions. All prints go to standard output.
//
// Any thread: the table calls below. The tables are atomics; the host text
// is guarded by a mutex of its own, always taken alone.

const int EmberParameters = 512;

// Clears the wanted, subscribed and changed marks, the values and the counts
// of every parameter: the tables as before the first connection.
void emberInit();
// Stores the console's address and port and lets the client connect.
void emberSetHost(const char *host, int32_t port);
void emberSetStream(int32_t stream);
// Wants a subscription of the parameter; it goes out at the next keep-alive.
void emberAsyncSubscribeGrm(int32_t parameter);
// Disables the client (the connection closes in its next cycle) and forgets
// every subscription, until the next emberSetHost.
void emberAsyncClose();
// A value arrived between the last two service steps.
bool emberIsGrmChanged(int32_t parameter);
// The last value in dB (negative: gain reduction); 0 out of range.
float emberGetGrmValue(int32_t parameter);
// Values received for the parameter.
int32_t emberGetGrmCount(int32_t parameter);

// Where the decoder puts a value: raw 1/32 dB units, counted.
void emberStoreGrmValue(int32_t parameter, int32_t value);

// Client thread only: the socket, the reader, the decoder and the
// subscription service.
bool emberIsConnected();
bool emberIsEnabled();
// Connects to the host and port last set, unless connected; false without
// an attempt while the host text is empty.
bool emberConnect();
// Only while connected: closes the connection and clears the subscribed
// and changed marks, so that the next connection subscribes again.
void emberClose();
// Not connected: the subscribed and changed marks go.
void emberClearSubscriptionMarks();
void emberSubscribeGrm(int32_t parameter);
void emberUnsubscribeGrm(int32_t parameter);
void emberSendKeepAlive();
void emberSendRequest(int32_t parameter, int32_t code);
// Sends the wanted subscriptions not sent on this connection yet and
// updates the changed marks.
void emberServiceSubscriptions();
// Reads and handles one element of the console's input; throws
// std::runtime_error with a message text when the connection must end.
void emberDecodeElement();
// The thread ends: the socket goes without a word.
void emberDeleteSocket();

// printf to standard output, flushed.
void emberPrint(const char *format, ...) __attribute__((format(printf, 1, 2)));

#endif
