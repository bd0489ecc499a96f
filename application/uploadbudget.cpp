#include "application/uploadbudget.h"

UploadBudget::UploadBudget(int maxUploads, qint64 maxBytes)
    : m_maxUploads(maxUploads),
      m_maxBytes(maxBytes)
{
}

bool UploadBudget::begin()
{
    if (m_uploads >= m_maxUploads)
        return false;
    ++m_uploads;
    return true;
}

bool UploadBudget::charge(qint64 bytes)
{
    if (m_bytes + bytes > m_maxBytes)
        return false;
    m_bytes += bytes;
    return true;
}

void UploadBudget::end(qint64 chargedBytes)
{
    --m_uploads;
    m_bytes -= chargedBytes;
}
