/*
 * Sets up and tears down a simulated board for each hardware test. SetUp builds a fresh temporary
 * tree with board and app folders, moves the working directory into app/bin, points the simulation
 * at the board folder and resets the driver globals. Helpers then set configuration knobs, write
 * files and images, and open the devices. TearDown closes any handles still open, restores the
 * working directory and removes the tree.
 */
#include "simboardfixture.h"

#include "hardware/deadlinetimer.h"
#include "hardware/fpgalink.h"
#include "hardware/gpio.h"
#include "hardware/hardware.h"
#include "hardware/i2cbus.h"
#include "hardware/screengeometry.h"
#include "hardware/spilink.h"
#include "hardware/sscring.h"
#include "platform/devicefile.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

void SimBoardFixture::SetUp()
{
    char tmpl[] = "/tmp/hardware-test-XXXXXX";
    // mkdtemp fills in the XXXXXX, so each test gets its own directory.
    m_dir = mkdtemp(tmpl);
    for (const char *folder : {"board/dev", "board/tmp", "board/proc", "app/bin", "app/dsp", "app/dsp-sdi", "app/fpga"})
        fs::create_directories(m_dir + "/" + folder);
    char cwd[PATH_MAX];
    // Falls back to / if the current directory can't be read, so TearDown always has a directory
    // to return to.
    m_oldCwd = getcwd(cwd, sizeof(cwd)) ? cwd : "/";
    ASSERT_EQ(chdir((m_dir + "/app/bin").c_str()), 0);
    setenv("INSTRUMENTS_SIMBOARD", (m_dir + "/board").c_str(), 1);
    SimBoard::reset();
    HardwareSettings::install(&m_settings);
    // Each wait is recorded in milliseconds in m_waited, which the boot tests compare.
    DeadlineTimer::setWait([this](int milliseconds) { m_waited.push_back(milliseconds); });
    // The start-up's globals as before the start-up.
    mainboardType = 0;
    AesStatusLock = 0x01;
    AesStatusSignal = 0x02;
    AesStatusParityOk = 0x10;
    AesStatusInvalid = 0x20;
    gridColumns = 32;
    gridRows = 18;
    cycloneControlWord = 0;
    cycloneSecondControlWord = 0;
    samSendRamCount = 0;
    samReceiveRamCount = 0;
    secondStatusFailures = 0;
    taskListRunning = false;
}

void SimBoardFixture::TearDown()
{
    // Handles left open by a test are closed, and each is reset to -1 so the next test starts with
    // nothing open.
    for (int *fd : {&spiHandle, &i2cHandle, &gpioHandle, &sscHandle, &akmHandle}) {
        if (*fd >= 0)
            DeviceFile::close(*fd);
        *fd = -1;
    }
    HardwareSettings::install(nullptr);
    DeadlineTimer::setWait(nullptr);
    SimBoard::reset();
    unsetenv("INSTRUMENTS_SIMBOARD");
    ASSERT_EQ(chdir(m_oldCwd.c_str()), 0);
    fs::remove_all(m_dir);
}

void SimBoardFixture::knob(const std::string &key, const std::string &value)
{
    board().config().set(key, value);
}

void SimBoardFixture::writeFile(const std::string &path, const std::string &contents)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string SimBoardFixture::readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void SimBoardFixture::writeImage(const std::string &path, size_t bytes)
{
    std::string contents(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i)
        contents[i] = char(i * 7 + 1);
    writeFile(path, contents);
}

void SimBoardFixture::openBoard(int type)
{
    // Output from opening is swallowed, and the ASSERT inside the lambda returns only from the
    // lambda.
    captureStdout([] { ASSERT_EQ(openDevices(), 0); });
    // Set after opening, so the given type replaces whatever the probe found.
    mainboardType = type;
}
