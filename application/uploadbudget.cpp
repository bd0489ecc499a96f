/*
 * Counts uploads, uploads per peer and charged bytes against limits fixed at construction; begin
 * and charge change nothing when they refuse, and end undoes both.
 */
#include "application/uploadbudget.h"

UploadBudget::UploadBudget(int maxUploads, int maxUploadsPerPeer, qint64 maxBytes)
    : m_maxUploads(maxUploads),
      m_maxUploadsPerPeer(maxUploadsPerPeer),
      m_maxBytes(maxBytes)
{
}

bool UploadBudget::begin(const QHostAddress &peer)
{
    // value() gives 0 for an unknown peer, so a peer's first upload is checked as 0.
    if (m_uploads >= m_maxUploads || m_peerUploads.value(peer) >= m_maxUploadsPerPeer)
        return false;
    ++m_uploads;
    ++m_peerUploads[peer];
    return true;
}

bool UploadBudget::charge(qint64 bytes)
{
    if (m_bytes + bytes > m_maxBytes)
        return false;
    m_bytes += bytes;
    return true;
}

void UploadBudget::end(const QHostAddress &peer, qint64 chargedBytes)
{
    --m_uploads;
    // A peer whose count reaches 0 is removed, so the hash only holds peers with uploads under
    // way.
    if (--m_peerUploads[peer] <= 0)
        m_peerUploads.remove(peer);
    m_bytes -= chargedBytes;
}
