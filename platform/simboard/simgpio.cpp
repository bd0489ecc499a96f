/*
 * Emulates the GPIO device. ioctl() dispatches pin requests to pinRequest() and image loads to
 * loadImage(), and both record every request through log() under m_mutex. Pin state lives in
 * m_pins, created on first use; a read returns an output's last written level, else the knob
 * gpio.<n>. The accessors copy state out under the same lock for tests.
 */
#include "platform/simboard/simgpio.h"

#include "platform/boardinterface/gpiointerface.h"
#include "platform/simboard/simboard.h"

#include <cerrno>
#include <string>

int SimGpio::ioctl(unsigned long request, void *arg)
{
    if (!arg)
        return -EFAULT;
    switch (request) {
    case GpioWriteRequest:
    case GpioReadRequest:
    case GpioConfigureRequest:
    case GpioMakeOutputRequest:
        return pinRequest(request, static_cast<GpioRecord *>(arg));
    case GpioLoadFpgaRequest:
        return loadImage(static_cast<const FpgaImageRequest *>(arg));
    default:
        return -ENOTTY;
    }
}

int SimGpio::pinRequest(unsigned long request, GpioRecord *arg)
{
    const int number = arg->pin;
    // Pin numbers run from 0 to pinCount - 1, and a configuration value must be 0 or 1.
    if (number < 0 || number >= pinCount)
        return -EINVAL;
    if (request == GpioConfigureRequest && arg->value != 0 && arg->value != 1)
        return -EINVAL;
    if (request == GpioReadRequest) {
        // The knob is read outside the lock: the board's knobs have their own.
        const int level = readLevel(number);
        std::lock_guard<std::mutex> lock(m_mutex);
        // Logs the caller's value before it is replaced by the level.
        log(request, number, arg->value);
        arg->value = level;
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    log(request, number, arg->value);
    Pin &p = m_pins[number];
    switch (request) {
    case GpioWriteRequest:
        // Any non-zero value is stored as level 1.
        p.level = arg->value != 0 ? 1 : 0;
        ++p.writes;
        break;
    case GpioConfigureRequest:
        // 1 makes the pin an input; 0 prepares it for request 1003.
        p.configured = true;
        p.configuration = arg->value;
        if (arg->value == 1)
            p.output = false;
        break;
    case GpioMakeOutputRequest:
        p.output = true;
        break;
    }
    return 0;
}

int SimGpio::loadImage(const FpgaImageRequest *arg)
{
    if (arg->length <= 0)
        return -EINVAL;
    if (!arg->data)
        return -EFAULT;
    // gpio.failfpga refuses that many of the first requests with EIO. Refused requests are still
    // logged and counted. Example: 2 refuses the first two requests and loads the third.
    const long long refused = board().config().intValue("gpio.failfpga", 0);
    std::lock_guard<std::mutex> lock(m_mutex);
    log(GpioLoadFpgaRequest, -1, arg->length);
    if (++m_imageRequests <= refused)
        return -EIO;
    const unsigned char *bytes = static_cast<const unsigned char *>(arg->data);
    m_image.assign(bytes, bytes + arg->length);
    ++m_imageLoads;
    return 0;
}

// Called with the lock held.
void SimGpio::log(unsigned long request, int pin, int value)
{
    // At the cap the oldest half is dropped, so the log goes from 10000 to 5001 entries.
    if (m_requests.size() >= maxLoggedRequests)
        m_requests.erase(m_requests.begin(), m_requests.begin() + maxLoggedRequests / 2);
    m_requests.push_back(LoggedRequest{request, pin, value});
}

SimGpio::Pin SimGpio::pin(int number) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_pins.find(number);
    // A pin never requested reads as a default Pin.
    return it == m_pins.end() ? Pin() : it->second;
}

int SimGpio::readLevel(int number) const
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_pins.find(number);
        // An output reads back its last written level. Inputs and untouched pins fall through to
        // the knob, whose default is 0.
        if (it != m_pins.end() && it->second.output)
            return it->second.level;
    }
    // Passed on unmasked, as a driver passes the register's value.
    return static_cast<int>(board().config().intValue("gpio." + std::to_string(number), 0));
}

std::vector<SimGpio::LoggedRequest> SimGpio::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void SimGpio::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

int SimGpio::fpgaImageLoads() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_imageLoads;
}

std::vector<unsigned char> SimGpio::lastFpgaImage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_image;
}
