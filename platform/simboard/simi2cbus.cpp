/*
 * Emulates the I2C bus device and its chips. The constructor creates one SimI2cSlave per address,
 * ioctl(I2C_SLAVE) selects an address, and each read or write goes to that chip unless the address
 * is failing. Every transfer is then recorded in a bounded log. One mutex guards the selected
 * address, the chips, the failing set and the log, so a transfer never interleaves with a test's
 * inspection. The mainboard variant, which also decides the chip set, comes from three GPIO knobs.
 */
#include "platform/simboard/simi2cbus.h"

#include "platform/boardinterface/i2cinterface.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simft5x06.h"
#include "platform/simboard/simpca9554.h"
#include "platform/simboard/simse95.h"

#include <cerrno>
#include <cstdlib>
#include <linux/i2c-dev.h>
#include <sstream>

namespace {

// The mainboard variant as the board's GPIO pins 92 to 94 give it.
long long mainboardType(const BoardConfig &config)
{
    // Pins 92-94 form bits 0-2, inverted by ^ 7. All three default to 1, which gives 0, the
    // standard mainboard. All three at 0 give 7, the SDI mainboard. Any other mix is neither.
    return (config.intValue("gpio.92", 1) + 2 * config.intValue("gpio.93", 1) + 4 * config.intValue("gpio.94", 1))
           ^ 7;
}

} // namespace

bool isSimSdiMainboard(const BoardConfig &config)
{
    return mainboardType(config) == 7;
}

bool isSimStandardMainboard(const BoardConfig &config)
{
    return mainboardType(config) == 0;
}

namespace {

std::set<int> addressList(const std::string &text)
{
    std::set<int> addresses;
    std::stringstream in(text);
    std::string item;
    // Items are comma-separated and read in base 0, so "0x38,73" gives 0x38 and 73. Empty items
    // are skipped.
    while (std::getline(in, item, ',')) {
        if (!item.empty())
            addresses.insert(static_cast<int>(std::strtol(item.c_str(), nullptr, 0)));
    }
    return addresses;
}

} // namespace

SimI2cBus::SimI2cBus(SimBoard &board)
    : SimDevice(board)
    , m_transfers(board.config().intValue("i2c.log", 20000))
{
    const BoardConfig &config = board.config();
    m_slaves[CycloneAddress].reset(new SimFpgaI2c(config, CycloneAddress));
    if (isSimSdiMainboard(config))
        m_slaves[CycloneSecondAddress].reset(new SimFpgaI2c(config, CycloneSecondAddress));
    m_slaves[RemotePinExpanderAddress].reset(new SimPca9554(config));
    m_slaves[TemperatureSensorAddress].reset(new SimSe95(config));
    m_slaves[TouchControllerAddress].reset(new SimFt5x06(config));
}

SimI2cBus::~SimI2cBus() = default;

int SimI2cBus::open(int)
{
    // A non-zero i2c.fail.open makes opening the bus fail.
    if (board().config().intValue("i2c.fail.open") != 0)
        return -ENOENT;
    return 0;
}

SimI2cSlave *SimI2cBus::slave(int address) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_slaves.find(address);
    return it == m_slaves.end() ? nullptr : it->second.get();
}

void SimI2cBus::setFailing(int address, bool failing)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (failing)
        m_failing.insert(address);
    else
        m_failing.erase(address);
}

bool SimI2cBus::isFailing(int address) const
{
    // Called with m_mutex held. Absent addresses count as failing, which stops m_slaves[m_address]
    // in read and write from inserting an empty entry. The knob is read again on every transfer,
    // so a test can change it mid-run.
    return m_failing.count(address) != 0 || m_slaves.count(address) == 0
           || addressList(board().config().value("i2c.fail.address")).count(address) != 0;
}

std::vector<SimI2cBus::Transfer> SimI2cBus::transfers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_transfers.requests();
}

void SimI2cBus::clearTransfers()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transfers.clear();
}

void SimI2cBus::record(Transfer transfer)
{
    m_transfers.add(std::move(transfer));
}

int SimI2cBus::ioctl(unsigned long request, void *arg)
{
    if (request != I2C_SLAVE)
        return -ENOTTY;
    // The argument carries the address itself, not a pointer to it, and only 7-bit addresses are
    // accepted.
    const unsigned long address = reinterpret_cast<unsigned long>(arg);
    if (address > 0x7F)
        return -EINVAL;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_address = static_cast<int>(address);
    return 0;
}

ssize_t SimI2cBus::write(const void *buf, size_t count, off_t)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Before any I2C_SLAVE the address is -1, and the transfer is refused without being recorded.
    if (m_address < 0)
        return -EINVAL;
    const auto *bytes = static_cast<const uint8_t *>(buf);
    int rc = isFailing(m_address) ? -ENXIO : m_slaves[m_address]->write(bytes, count);
    // Failed writes are recorded too, with their error in result.
    record(Transfer{m_address, false, std::vector<uint8_t>(bytes, bytes + count), rc});
    // On success the whole count is reported as sent, whatever the chip consumed.
    return rc < 0 ? rc : static_cast<ssize_t>(count);
}

ssize_t SimI2cBus::read(void *buf, size_t count, off_t)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_address < 0)
        return -EINVAL;
    auto *bytes = static_cast<uint8_t *>(buf);
    int rc = isFailing(m_address) ? -ENXIO : m_slaves[m_address]->read(bytes, count);
    Transfer transfer{m_address, true, {}, rc};
    // Answer bytes are recorded only when the chip answered.
    if (rc >= 0)
        transfer.bytes.assign(bytes, bytes + count);
    record(std::move(transfer));
    return rc < 0 ? rc : static_cast<ssize_t>(count);
}
