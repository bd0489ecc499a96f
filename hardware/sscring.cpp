/*
 * Wraps the /dev/ssc sample ring. mapRing asks the driver for the ring size and maps the ring
 * shared. Position requests update the transmit write and receive read positions from the driver's
 * answers, and commit, release and copy requests hand words to and from the driver. The free ssc
 * functions forward to the one SscRing. sscUpdateRunning runs the ring only while either FPGA
 * sample-memory count is non-zero.
 */
#include "hardware/sscring.h"

#include "hardware/fpgalink.h"
#include "platform/boardinterface/sscinterface.h"
#include "platform/devicefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>

SscRing::SscRing()
    : BoardDevice("/dev/ssc")
{
}

// Never destroyed: the audio-transfer thread may still use the ring while the
// process ends.
SscRing &SscRing::instance()
{
    static SscRing *ring = new SscRing;
    return *ring;
}

// A record from the driver is used only when it stays inside the ring.
int SscRing::positionRequest(unsigned long request, std::atomic<int> &position)
{
    // The position starts at -1, so an answer that leaves it untouched fails the range check
    // below.
    SscPosition p{-1, 0};
    if (DeviceFile::ioctl(handle(), request, &p) != 0)
        return 0;
    // Example: with ring size 4096, position 4095 and count 10 are accepted, while position 4096
    // or count 4097 is rejected and the stored position stays as it was.
    const bool valid = p.position >= 0 && p.position < m_ringSize && p.count >= 0
                       && p.count <= m_ringSize;
    if (!valid)
        return 0;
    position = p.position;
    return p.count;
}

int SscRing::mapRing()
{
    int size = 0;
    // A failed size request leaves size 0, which counts as a failed mapping with errno set to
    // EINVAL.
    DeviceFile::ioctl(handle(), SscRingSizeRequest, &size);
    void *p = size > 0 ? DeviceFile::mmap(nullptr, sscMappingLength(size), PROT_READ | PROT_WRITE,
                                          MAP_SHARED, handle(), 0)
                       : MAP_FAILED;
    if (p == MAP_FAILED) {
        if (size <= 0)
            errno = EINVAL;
        std::printf("ssc mmap error: %i %s\n", errno, std::strerror(errno));
        return -1;
    }
    // The fields change only after a successful mapping.
    m_ringSize = size;
    m_txRing = static_cast<uint32_t *>(p);
    m_txWritePos = 0;
    m_rxReadPos = 0;
    return 0;
}

void SscRing::start()
{
    // Start and stop pass 0 as the argument, and their results are not checked.
    DeviceFile::ioctl(handle(), SscStartRequest, 0ul);
}

void SscRing::stop()
{
    DeviceFile::ioctl(handle(), SscStopRequest, 0ul);
}

int SscRing::rxAvailable()
{
    return positionRequest(SscRxAvailableRequest, m_rxReadPos);
}

int SscRing::txFree()
{
    return positionRequest(SscTxFreeRequest, m_txWritePos);
}

void SscRing::commitTx(int words)
{
    // Word counts are passed by value as the request argument, not through a record.
    DeviceFile::ioctl(handle(), SscCommitTxRequest, static_cast<unsigned long>(words));
}

void SscRing::releaseRx(int words)
{
    DeviceFile::ioctl(handle(), SscReleaseRxRequest, static_cast<unsigned long>(words));
}

void SscRing::copyRx(int position, int words, uint32_t *destination)
{
    SscCopyRequest copy{position, words, destination};
    DeviceFile::ioctl(handle(), SscCopyRxRequest, &copy);
}

int sscMapRing()
{
    return SscRing::instance().mapRing();
}

int sscGetRingSize()
{
    return SscRing::instance().ringSize();
}

uint32_t *sscGetTxRing()
{
    return SscRing::instance().txRing();
}

int sscGetTxWritePos()
{
    return SscRing::instance().txWritePos();
}

int sscGetRxReadPos()
{
    return SscRing::instance().rxReadPos();
}

void sscStart()
{
    SscRing::instance().start();
}

void sscStop()
{
    SscRing::instance().stop();
}

void sscUpdateRunning()
{
    // Either direction moving words keeps the ring running; both counts at 0 stop it.
    if (samReceiveRamCount != 0 || samSendRamCount != 0)
        sscStart();
    else
        sscStop();
}

int sscGetRxAvailable()
{
    return SscRing::instance().rxAvailable();
}

int sscGetTxFree()
{
    return SscRing::instance().txFree();
}

void sscCommitTx(int words)
{
    SscRing::instance().commitTx(words);
}

void sscReleaseRx(int words)
{
    SscRing::instance().releaseRx(words);
}

void sscCopyRx(int position, int words, uint32_t *destination)
{
    SscRing::instance().copyRx(position, words, destination);
}
