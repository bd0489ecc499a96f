#ifndef APPLICATION_UPLOADBUDGET_H
#define APPLICATION_UPLOADBUDGET_H

#include <QHash>
#include <QHostAddress>
#include <QtGlobal>

// What all uploads under way together may take: their number, of them of
// one peer address, and the bytes they have passed on. Each upload takes a
// place, charges its bytes as they come and gives both back when it ends.
// GUI thread only, as the web server.
class UploadBudget
{
public:
    UploadBudget(int maxUploads, int maxUploadsPerPeer, qint64 maxBytes);

    // A place for one more upload of `peer`; false when all are taken, or
    // the peer's share of them.
    bool begin(const QHostAddress &peer);
    // Charges `bytes` more to the uploads under way; false, charging nothing,
    // when they would take more than the bound.
    bool charge(qint64 bytes);
    // Gives back a place of `peer` and the bytes its upload was charged.
    void end(const QHostAddress &peer, qint64 chargedBytes);

    int uploads() const { return m_uploads; }
    int uploadsOf(const QHostAddress &peer) const { return m_peerUploads.value(peer); }
    qint64 bytes() const { return m_bytes; }

private:
    int m_maxUploads;
    int m_maxUploadsPerPeer;
    qint64 m_maxBytes;
    int m_uploads = 0;
    QHash<QHostAddress, int> m_peerUploads;
    qint64 m_bytes = 0;
};

#endif
