#ifndef APPLICATION_UPLOADBUDGET_H
#define APPLICATION_UPLOADBUDGET_H

#include <QtGlobal>

// What all uploads under way together may take: their number and the bytes
// they have passed on. Each upload takes a place, charges its bytes as they
// come and gives both back when it ends. GUI thread only, as the web server.
class UploadBudget
{
public:
    UploadBudget(int maxUploads, qint64 maxBytes);

    // A place for one more upload; false when all are taken.
    bool begin();
    // Charges `bytes` more to the uploads under way; false, charging nothing,
    // when they would take more than the bound.
    bool charge(qint64 bytes);
    // Gives back an upload's place and the bytes it was charged.
    void end(qint64 chargedBytes);

    int uploads() const { return m_uploads; }
    qint64 bytes() const { return m_bytes; }

private:
    int m_maxUploads;
    qint64 m_maxBytes;
    int m_uploads = 0;
    qint64 m_bytes = 0;
};

#endif
