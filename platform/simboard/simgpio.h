#ifndef PLATFORM_SIMBOARD_SIMGPIO_H
#define PLATFORM_SIMBOARD_SIMGPIO_H

#include "platform/simboard/simdevice.h"

#include <map>
#include <mutex>
#include <vector>

struct FpgaImageRequest;
struct GpioRecord;

// /dev/gpio: the board's general-purpose pins and the FPGA image loader.
// Input levels come from the knobs gpio.<n>, read at every read request so a
// test can change them while the program runs; outputs, configurations and
// every request are recorded for tests to inspect.
class SimGpio : public SimDevice
{
public:
    static constexpr int pinCount = 256;
    // The request log keeps the latest requests only, so a long run does not
    // grow without end.
    static constexpr size_t maxLoggedRequests = 10000;

    struct Pin
    {
        bool configured = false;
        int configuration = -1; // last value of request 1002
        bool output = false;    // made an output by request 1003
        int level = 0;          // last level written by request 1000
        int writes = 0;         // number of 1000 requests
    };
    struct LoggedRequest
    {
        unsigned long request;
        int pin;   // -1 for the image request
        int value; // the image's length for the image request
    };

    explicit SimGpio(SimBoard &board) : SimDevice(board) {}

    int ioctl(unsigned long request, void *arg) override;

    Pin pin(int number) const;
    // The level a read request returns for the pin now.
    int readLevel(int number) const;
    std::vector<LoggedRequest> requests() const;
    void clearRequests();
    int fpgaImageLoads() const;
    std::vector<unsigned char> lastFpgaImage() const;

private:
    int pinRequest(unsigned long request, GpioRecord *arg);
    void log(unsigned long request, int pin, int value);
    int loadImage(const FpgaImageRequest *arg);

    mutable std::mutex m_mutex;
    std::map<int, Pin> m_pins;
    std::vector<LoggedRequest> m_requests;
    int m_imageRequests = 0;
    int m_imageLoads = 0;
    std::vector<unsigned char> m_image;
};

#endif
