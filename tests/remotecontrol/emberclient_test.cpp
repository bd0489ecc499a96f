#include "berpeer.h"
#include "runningemberclient.h"
#include "support/eventually.h"

#include "remotecontrol/emberclient.h"
#include "remotecontrol/embertiming.h"
#include "remotecontrol/grmnumbering.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QString>

namespace {

// The device's waits divided by about twenty.
const EmberTiming fastTiming = {
    50,   // startDelayMs
    50,   // cycleSleepMs
    20,   // connectDelayMs
    2000, // connectTimeoutMs
    5,    // afterConnectMs
    50,   // afterAttemptMs
    200,  // readWaitMs
    20,   // readTimeoutSleepMs
    50000, // keepAliveIntervalUs
};

// The client thread against a console of our own on 127.0.0.1; the test
// plays the gain-reduction instrument through the client's calls.
class EmberClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_client.start(fastTiming);
    }

    void TearDown() override
    {
        m_client.stop();
    }

    // What the instrument does when it sets up its processing.
    void configure(int stream, const std::vector<int> &meterIndexes)
    {
        emberSetStream(stream);
        emberSetHost("127.0.0.1", peer.port());
        for (int index : meterIndexes)
            emberAsyncSubscribeGrm(getGrmParameterNumber(index));
    }

    // A few whole cycles of the client thread pass when the test looks for
    // something that must not happen: the client has had its chances.
    void letCyclesPass() { ASSERT_TRUE(m_client.waitForCycles(3)); }

    BerPeer peer;
    RunningEmberClient m_client;
};

TEST_F(EmberClientTest, ConnectsToTheConsoleOfTheDeviceSettingsSubscribesAndReceivesValues)
{
    // The console's address in the form the device settings hold it: the
    // address as text, the port and the stream. That the gain-reduction
    // instrument takes them from the settings themselves its own test shows
    // (GainReductionConsoleTest).
    const QString address = QStringLiteral("127.0.0.1");
    const int port = peer.port();
    const int stream = 2;
    peer.setValue(301, 320);
    peer.setValue(51, 64);
    peer.setValue(1, 0);

    // Meter indexes 14 (N-X 1), 1 (Subgroup 1) and 9 (PrgA).
    emberSetStream(stream);
    emberSetHost(address.toLatin1().constData(), port);
    for (int index : {14, 1, 9})
        emberAsyncSubscribeGrm(getGrmParameterNumber(index));

    ASSERT_TRUE(eventually([&] { return peer.subscriptions(1).size() == 3; }));
    EXPECT_EQ(peer.subscriptions(1), (std::vector<int>{1, 51, 301}));
    for (const BerPeer::Request &request : peer.requests())
        EXPECT_EQ(request.stream, 2);
    EXPECT_TRUE(eventually([] { return emberGetGrmValue(301) == -10.0f && emberGetGrmValue(51) == -2.0f; }));
    EXPECT_TRUE(eventually([] { return emberGetGrmCount(1) > 0 && emberGetGrmValue(1) == 0.0f; }));
    EXPECT_TRUE(eventually([] { return emberIsGrmChanged(301) && emberIsGrmChanged(51); }));

    // Kept alive: keep-alives keep coming on the one connection.
    EXPECT_TRUE(eventually([&] { return peer.keepAlives(1) >= 10; }));
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_FALSE(peer.closedByClient(1));
    EXPECT_EQ(peer.garbage(), 0);
}

TEST_F(EmberClientTest, ValuesOfAnotherStreamAreNotTaken)
{
    peer.setValue(52, 96);
    const int32_t start = emberGetGrmCount(52);
    configure(1, {2});
    ASSERT_TRUE(eventually([&] { return emberGetGrmCount(52) > start; }));
    const int32_t before = emberGetGrmCount(53);
    peer.send(valueMessage(valueElement(53, 2, 32)));
    peer.send(valueMessage(valueElement(53, 1, 64)));
    EXPECT_TRUE(eventually([] { return emberGetGrmValue(53) == -2.0f; }));
    EXPECT_EQ(emberGetGrmCount(53), before + 1);
}

TEST_F(EmberClientTest, ReconnectsAfterThePeerDropsAndSubscribesAgain)
{
    peer.setValue(301, 320);
    peer.setValue(51, 64);
    const int32_t start = emberGetGrmCount(301);
    configure(1, {14, 1});
    ASSERT_TRUE(eventually([&] { return emberGetGrmCount(301) > start; }));

    peer.dropConnection();
    ASSERT_TRUE(eventually([&] { return peer.subscriptions(2).size() == 2; }));
    EXPECT_EQ(peer.subscriptions(2), (std::vector<int>{51, 301}));
    const int32_t before = emberGetGrmCount(301);
    EXPECT_TRUE(eventually([&] { return emberGetGrmCount(301) > before + 3; }));
    EXPECT_TRUE(eventually([&] { return peer.keepAlives(2) >= 5; }));
    EXPECT_EQ(peer.connections(), 2);
}

TEST_F(EmberClientTest, ASilentPeerIsLeftAfterFourEmptyWaitsEachConnectionAnew)
{
    peer.setSilent(true);
    configure(1, {1});
    // One keep-alive when connected, one after each of the four empty waits.
    ASSERT_TRUE(eventually([&] { return peer.closedByClient(1); }));
    EXPECT_EQ(peer.keepAlives(1), 5);
    // The next connection waits as long: its waits start from zero.
    ASSERT_TRUE(eventually([&] { return peer.closedByClient(2); }));
    EXPECT_EQ(peer.keepAlives(2), 5);
    EXPECT_EQ(peer.subscriptions(2), std::vector<int>{51});
}

TEST_F(EmberClientTest, MalformedInputClosesTheConnectionAndNothingOfItIsReadAfterwards)
{
    configure(1, {8});
    ASSERT_TRUE(eventually([&] { return peer.subscriptions(1).size() == 1; }));
    const int32_t before = emberGetGrmCount(58);
    testing::internal::CaptureStdout();
    Bytes deep;
    for (int i = 0; i < 100; ++i)
        deep = deep + Bytes{0x30, 0x80};
    // The value behind the refused message came on the closed connection.
    peer.send(deep + valueMessage(valueElement(58, 1, 999)));
    ASSERT_TRUE(eventually([&] { return peer.closedByClient(1); }));
    ASSERT_TRUE(eventually([&] { return peer.keepAlives(2) >= 3; }));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("ember exception: malformed message: nesting too deep\n\nemberClose\n"), std::string::npos)
        << output;
    EXPECT_EQ(emberGetGrmCount(58), before);
    EXPECT_EQ(peer.subscriptions(2), std::vector<int>{58});
}

TEST_F(EmberClientTest, AZeroLengthDropsTheInputAndKeepsTheConnection)
{
    peer.setValue(51, 64);
    const int32_t start = emberGetGrmCount(51);
    configure(1, {1});
    ASSERT_TRUE(eventually([&] { return emberGetGrmCount(51) > start; }));
    testing::internal::CaptureStdout();
    peer.send(Bytes{0x31, 0x00});
    const int32_t before = emberGetGrmCount(51);
    EXPECT_TRUE(eventually([&] { return emberGetGrmCount(51) > before + 5; }));
    letCyclesPass();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("ember: element of zero length, received input dropped\n"), std::string::npos) << output;
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_FALSE(peer.closedByClient(1));
}

TEST_F(EmberClientTest, AsyncCloseClosesOnceAndForgetsTheSubscriptions)
{
    peer.setValue(51, 64);
    peer.setValue(20, 64);
    configure(1, {1});
    ASSERT_TRUE(eventually([&] { return peer.subscriptions(1).size() == 1; }));
    testing::internal::CaptureStdout();
    emberAsyncClose();
    ASSERT_TRUE(eventually([&] { return peer.closedByClient(1); }));
    letCyclesPass();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "emberAsyncClose\nemberClose\n");
    EXPECT_EQ(peer.connections(), 1);

    // The next set-up connects again and subscribes only what it asks for
    // (while the console sends nothing, the request waits for the reader).
    emberSetHost("127.0.0.1", peer.port());
    ASSERT_TRUE(eventually([&] { return peer.keepAlives(2) >= 2; }));
    EXPECT_TRUE(peer.subscriptions(2).empty());
    emberAsyncSubscribeGrm(getGrmParameterNumber(62));
    const auto laterSubscriptions = [&] {
        std::vector<int> parameters;
        for (const BerPeer::Request &request : peer.requests()) {
            if (request.connection >= 2)
                parameters.push_back(request.parameter);
        }
        return parameters;
    };
    EXPECT_TRUE(eventually([&] { return laterSubscriptions() == std::vector<int>{20}; }));
}

TEST_F(EmberClientTest, NothingConnectsBeforeAHostIsSet)
{
    letCyclesPass();
    EXPECT_EQ(peer.connections(), 0);
    emberSetHost("", peer.port());
    letCyclesPass();
    EXPECT_EQ(peer.connections(), 0);
    emberSetHost("127.0.0.1", peer.port());
    EXPECT_TRUE(eventually([&] { return peer.connections() == 1; }));
}

} // namespace

namespace {

// The instrument's thread configures and reads while the client thread
// decodes: the shared tables stay consistent and the values keep coming.
TEST_F(EmberClientTest, ConfiguringAndReadingFromAnotherThreadWhileValuesArrive)
{
    peer.setValue(51, 320);
    peer.setValue(52, 64);
    configure(1, {1});
    const int32_t start = emberGetGrmCount(51);
    // The table holds what earlier tests of this process left.
    const float earlier = emberGetGrmValue(51);
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; timer.elapsed() < 500; ++round) {
        emberSetStream(1);
        // It prints a line each time.
        if (round % 2000 == 0)
            emberAsyncSubscribeGrm(52);
        const float value = emberGetGrmValue(51);
        EXPECT_TRUE(value == earlier || value == -10.0f) << value;
        emberIsGrmChanged(51);
    }
    EXPECT_TRUE(eventually([&] { return emberGetGrmCount(51) > start && emberGetGrmValue(52) == -2.0f; }));
    EXPECT_EQ(peer.connections(), 1);
}

} // namespace
