// A gain-reduction instrument against a console of our own on 127.0.0.1,
// through the real client thread with the device's waits: the instrument's
// set-up reads the console's address from the device settings, the client
// connects and subscribes the routed meters by their parameter numbers, the
// instrument's bars read the console's values, keep-alives hold the
// connection, and after the console drops it the client connects and
// subscribes again.
#include "tests/remotecontrol/berpeer.h"
#include "tests/remotecontrol/runningemberclient.h"
#include "instrumentworld.h"
#include "support/eventually.h"

#include "config/globalconfig.h"
#include "instrument/gainreductioninstrument.h"
#include "remotecontrol/emberclient.h"
#include "remotecontrol/embertiming.h"

#include <gtest/gtest.h>

namespace {

// The device's waits: a connection and its first subscriptions take about
// 3.5 s, a reconnection about as long again.
const qint64 connectionLimitMs = 15000;

class GainReductionConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        globalConfig.StuderIpAddr.setValue(QStringLiteral("127.0.0.1"));
        globalConfig.StuderPort.value = peer.port();
        globalConfig.StuderStream.value = 3;
        m_client.start(deviceEmberTiming);
    }

    void TearDown() override
    {
        m_client.stop();
        globalConfig.StuderIpAddr.setValue(QStringLiteral("192.168.103.100"));
        globalConfig.StuderPort.value = 7600;
        globalConfig.StuderStream.value = 1;
    }

    AudioGroup *multichannelGroup(int channels)
    {
        GroupRecord *record = world.addGroup();
        record->stereo = false;
        record->multichannel = true;
        record->labels.clear();
        for (int i = 0; i < channels; ++i)
            record->labels << QString::number(i + 1);
        return InstrumentWorld::audioGroup(record);
    }

    BerPeer peer;
    InstrumentWorld world;
    RunningEmberClient m_client;
};

TEST_F(GainReductionConsoleTest, BarsShowTheConsolesMetersOverAKeptAliveConnectionAndAfterAReconnection)
{
    GainReductionInstrument meter(multichannelGroup(4));
    // Meter indexes of the console: N-X 1, PrgA, Subgroup 1, Aux 1; their
    // parameter numbers are 301, 1, 51 and 20.
    meter.Routing = std::vector<int>{14, 9, 1, 62};
    ASSERT_EQ(meter.getBarCount(), 4);
    struct Bar
    {
        int parameter;
        int32_t raw; // 1/32 dB of reduction
        float db;
    };
    const Bar bars[] = {{301, 320, -10.0f}, {1, 64, -2.0f}, {51, 0, 0.0f}, {20, 16, -0.5f}};
    for (const Bar &bar : bars)
        peer.setValue(bar.parameter, bar.raw);
    for (int b = 0; b < 4; ++b)
        EXPECT_FALSE(meter.isMeterChanged(b)) << b;

    meter.setupDsp();
    ASSERT_TRUE(eventually([&] { return peer.subscriptions(1).size() == 4; }, connectionLimitMs));
    EXPECT_EQ(peer.subscriptions(1), (std::vector<int>{1, 20, 51, 301}));
    for (const BerPeer::Request &request : peer.requests())
        EXPECT_EQ(request.stream, 3);
    for (int b = 0; b < 4; ++b) {
        EXPECT_TRUE(eventually([&] { return meter.isMeterChanged(b) && meter.getMeterReduction(b) == bars[b].db; }))
            << b;
    }

    // Kept alive over a few seconds: one keep-alive a second on the one
    // connection, and the values keep coming.
    const int keptFrom = peer.keepAlives(1);
    ASSERT_TRUE(eventually([&] { return peer.keepAlives(1) >= keptFrom + 3; }, 8000));
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_FALSE(peer.closedByClient(1));
    EXPECT_EQ(peer.garbage(), 0);
    peer.setValue(301, 96);
    EXPECT_TRUE(eventually([&] { return meter.getMeterReduction(0) == -3.0f; }));

    // The console drops the connection and is back at once: the client
    // connects again and subscribes the same meters anew.
    peer.dropConnection();
    peer.setValue(301, 480);
    ASSERT_TRUE(eventually([&] { return peer.subscriptions(2).size() == 4; }, connectionLimitMs));
    EXPECT_EQ(peer.subscriptions(2), (std::vector<int>{1, 20, 51, 301}));
    EXPECT_TRUE(eventually([&] { return meter.isMeterChanged(0) && meter.getMeterReduction(0) == -15.0f; }));
    EXPECT_TRUE(eventually([&] { return peer.keepAlives(2) >= 2; }, 8000));
    EXPECT_EQ(peer.connections(), 2);
}

} // namespace
