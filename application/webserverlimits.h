#ifndef APPLICATION_WEBSERVERLIMITS_H
#define APPLICATION_WEBSERVERLIMITS_H

#include <QtGlobal>

// What the web server grants its peers: how many connections it serves at
// once and of one peer address, how many wait for a place, how long a
// connection may stay silent and how long its request head may take, and
// what the uploads may take together and of one peer. How the server keeps
// to them is told in docs/remote.md ("Limits"). The defaults are the
// device's; tests shorten the times.
struct WebServerLimits
{
    int maxConnections = 32;
    int maxConnectionsPerPeer = 8;
    // Accepted connections waiting for a place, and of them of one peer.
    int maxWaiting = 512;
    int maxWaitingPerPeer = 256;
    // When a connection cannot be accepted (no descriptor left), accepting
    // pauses this long while the connections held are served.
    int acceptPauseMs = 250;
    // Descriptors no accepted connection may take: the meter's own files,
    // child processes and pipes (a preset save, the stick's mount, an
    // upload's file) need them while a crowd waits. A child process with
    // its three pipes takes seven, a file replaced whole two.
    int reservedDescriptors = 32;
    // A connection silent this long is dropped.
    int idleTimeoutMs = 30000;
    // From the first place of a connection to its complete request head,
    // however the bytes trickle in; the same time again for what a refused
    // upload still sends after its reply.
    int headTimeoutMs = 10000;
    // From the place of a connection to its complete request head, while
    // others wait for a place.
    int contendedHeadTimeoutMs = 250;
    // Uploads under way at once, of them of one peer address, and the bytes
    // they may have taken together.
    int maxUploads = 4;
    int maxUploadsPerPeer = 2;
    qint64 maxUploadBytesInFlight = 32 * 1024 * 1024;
    // One upload's file.
    qint64 maxUploadBytes = 16 * 1024 * 1024;
    // From the end of an upload's request head to the end of its file,
    // however the bytes trickle in.
    int uploadTimeoutMs = 60000;
    // The floor rate of an upload's body: after the first
    // uploadRateGraceMs, its bytes must keep coming at this rate on
    // average, or it is ended early. Each byte buys 1/minUploadBytesPerSecond
    // of a second.
    qint64 minUploadBytesPerSecond = 4096;
    int uploadRateGraceMs = 5000;
};

#endif
