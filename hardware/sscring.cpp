#include "hardware/sscring.h"

#include "hardware/fpgalink.h"
#include "platform/boardinterface/sscinterface.h"
#include "platform/devicefile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>

int sscHandle = -1;

namespace {

int ringSize = 0;
uint32_t *txRing = nullptr;
uint32_t *rxRing = nullptr;
// The transmit side belongs to the audio-transfer thread, the receive side to
// the GUI thread; the positions are read by both.
std::atomic<int> txWritePos{0};
std::atomic<int> rxReadPos{0};

// A record from the driver is used only when it stays inside the ring.
bool isValid(const SscPosition &p)
{
    return p.position >= 0 && p.position < ringSize && p.count >= 0 && p.count <= ringSize;
}

int positionRequest(unsigned long request, std::atomic<int> &position)
{
    SscPosition p{-1, 0};
    if (DeviceFile::ioctl(sscHandle, request, &p) != 0 || !isValid(p))
        return 0;
    position = p.position;
    return p.count;
}

} // namespace

int sscMapRing()
{
    int size = 0;
    DeviceFile::ioctl(sscHandle, SscRingSizeRequest, &size);
    void *p = size > 0 ? DeviceFile::mmap(nullptr, sscMappingLength(size), PROT_READ | PROT_WRITE,
                                          MAP_SHARED, sscHandle, 0)
                       : MAP_FAILED;
    if (p == MAP_FAILED) {
        if (size <= 0)
            errno = EINVAL;
        std::printf("ssc mmap error: %i %s\n", errno, std::strerror(errno));
        return -1;
    }
    ringSize = size;
    txRing = static_cast<uint32_t *>(p);
    rxRing = txRing + size;
    txWritePos = 0;
    rxReadPos = 0;
    return 0;
}

int sscGetRingSize()
{
    return ringSize;
}

uint32_t *sscGetTxRing()
{
    return txRing;
}

int sscGetTxWritePos()
{
    return txWritePos;
}

int sscGetRxReadPos()
{
    return rxReadPos;
}

void sscStart()
{
    DeviceFile::ioctl(sscHandle, SscStartRequest, 0ul);
}

void sscStop()
{
    DeviceFile::ioctl(sscHandle, SscStopRequest, 0ul);
}

void sscUpdateRunning()
{
    if (samReceiveRamCount != 0 || samSendRamCount != 0)
        sscStart();
    else
        sscStop();
}

int sscGetRxAvailable()
{
    return positionRequest(SscRxAvailableRequest, rxReadPos);
}

int sscGetTxFree()
{
    return positionRequest(SscTxFreeRequest, txWritePos);
}

void sscCommitTx(int words)
{
    DeviceFile::ioctl(sscHandle, SscCommitTxRequest, static_cast<unsigned long>(words));
}

void sscReleaseRx(int words)
{
    DeviceFile::ioctl(sscHandle, SscReleaseRxRequest, static_cast<unsigned long>(words));
}

void sscCopyRx(int position, int words, uint32_t *destination)
{
    SscCopyRequest copy{position, words, destination};
    DeviceFile::ioctl(sscHandle, SscCopyRxRequest, &copy);
}
