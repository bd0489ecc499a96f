#ifndef TESTS_SUPPORT_OPENDEVICEFIXTURE_H
#define TESTS_SUPPORT_OPENDEVICEFIXTURE_H

#include "tempboard.h"

#include "platform/devicefile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>

// A fresh simulated board with the knobs `boardConf` and one of its device
// files open for reading and writing (m_fd) for the test.
class OpenDeviceFixture : public ::testing::Test
{
protected:
    explicit OpenDeviceFixture(const std::string &device, const std::string &boardConf = std::string())
        : m_device(device)
        , m_board(boardConf)
    {
    }
    void SetUp() override
    {
        m_fd = DeviceFile::open(m_device.c_str(), O_RDWR);
        ASSERT_GE(m_fd, 0);
    }
    void TearDown() override { DeviceFile::close(m_fd); }

    std::string m_device;
    TempBoard m_board;
    int m_fd = -1;
};

#endif
