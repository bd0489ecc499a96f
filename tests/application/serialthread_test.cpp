// The serial test console on the simulated board's pseudo-terminal: the test
// attaches to it as the factory tester does and talks to the console.
#include "support/eventually.h"
#include "support/tempboard.h"
#include "support/terminalread.h"
#include "support/testapplication.h"

#include "application/serialthread.h"
#include "application/systemtestevent.h"
#include "config/globalconfig.h"
#include "hardware/boardsensors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// Records the console's events as the GUI thread receives them.
class EventRecorder : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == systemtestevent::Type) {
            auto *test = static_cast<systemtestevent *>(event);
            events << QString::number(test->code) + " " + test->text;
        }
        return false;
    }
    QStringList events;
};

// The console's fixed waits, short and each of its own length, so that
// waits swapped between commands make one of them answer too early.
SerialConsoleWaits shortWaits()
{
    SerialConsoleWaits waits;
    waits.presetMs = 300;
    waits.calibrationMs = 200;
    waits.pinInputsMs = 100;
    waits.brightnessStepMs = 150;
    return waits;
}

class SerialThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = makeTestApplication();
        m_console = std::make_unique<serialthread>(shortWaits());
        m_console->installEventFilter(&m_recorder);
        m_console->start();
        // The name this test's board records once the console has opened its
        // port (the port's last name in the process may be an earlier test's).
        const QString record = QString::fromStdString(m_board.path("ttyS0.pty"));
        QByteArray recorded;
        waitFor([&] {
            QFile file(record);
            if (file.open(QIODevice::ReadOnly))
                recorded = file.readAll();
            return recorded.endsWith('\n');
        });
        m_terminal = recorded.trimmed().toStdString();
        ASSERT_FALSE(m_terminal.empty());
        m_fd = ::open(m_terminal.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(m_fd, 0) << m_terminal;
    }

    void TearDown() override
    {
        if (m_console->isRunning()) {
            if (m_fd >= 0)
                send("quit\r");
            // Without a peer (a failed set-up) the console is stopped as
            // shutdown stops it, never destroyed running.
            m_console->stopRequested = true;
            m_console->wait(5000);
        }
        if (m_fd >= 0)
            ::close(m_fd);
        m_console.reset();
        m_app.reset();
    }

    void send(const QByteArray &bytes) { ASSERT_EQ(::write(m_fd, bytes.constData(), size_t(bytes.size())), bytes.size()); }

    // The console's next `count` bytes: an answer is read until it is whole,
    // however long a loaded machine makes the console take.
    QByteArray receive(int count)
    {
        return QByteArray::fromStdString(readTerminalBytes(m_fd, size_t(count), programStateSeconds));
    }

    // What the console writes until `end` has come.
    QByteArray receiveUntil(const QByteArray &end)
    {
        return QByteArray::fromStdString(readTerminalUntil(m_fd, end.toStdString(), programStateSeconds));
    }

    // Sends `line` and expects `answer`. A line that must get no answer is
    // followed, once the console has read it, by a command of a known
    // answer, which then comes first: nothing came between.
    void expectAnswer(const QByteArray &line, const QByteArray &answer)
    {
        send(line);
        if (!answer.isEmpty()) {
            EXPECT_EQ(receive(answer.size()), answer) << line.constData();
            return;
        }
        // Lines sent before the console has read the one before them would
        // be read as one line with it.
        int unread = -1;
        EXPECT_TRUE(waitFor([&] { return (unread = unreadByTerminalPeer(getpid(), m_terminal)) == 0; }))
            << line.constData() << ": " << unreadReport(unread);
        const QByteArray next = "RD_VERS_\r";
        const QByteArray nextAnswer = "RD_VERS_1.62\r";
        send(next);
        EXPECT_EQ(receive(nextAnswer.size()), nextAnswer) << line.constData() << " was answered";
    }

    TempBoard m_board;
    std::unique_ptr<Instruments> m_app;
    EventRecorder m_recorder;
    std::unique_ptr<serialthread> m_console;
    std::string m_terminal;
    int m_fd = -1;
};

TEST_F(SerialThreadTest, GreetsAnswersItsCommandsAndSaysGoodbye)
{
    const QByteArray greeting = serialConsoleGreeting;
    EXPECT_EQ(receive(greeting.size()), greeting);
    struct Case
    {
        QByteArray line;
        QByteArray answer;
    } cases[] = {
        {"RD_ID_\r", "RD_ID_\r"}, // no 1-wire chip on this board
        {"WR_GPIO_5\r", "WR_GPIO_5\r\r"},
        {"WR_GPIO_A\r", "WR_GPIO_A\r\r"},
        {"SET_GAIN_\r", ""},
        {"SET_GAIN_10\r", ""},
        {"SET_AES_TX_G\r", "SET_AES_TX_G\r\r"},
        {"RD_VERS_\r", "RD_VERS_1.62\r"},
        {"RD_AES_VAL_\r", "RD_AES_VAL_1022.00;1022.00;1022.00;1022.00;1022.00;1022.00\r"},
        {"WR_DIS_\r", "WR_DIS_\r\r"},
        {"LOAD_ANALOG_\r", "LOAD_ANALOG_\r\r"},
        {"LOAD_DIGITAL_\r", "LOAD_DIGITAL_\r\r"},
        {"LOAD_CAL_\r", "LOAD_CAL_\r\r"},
        {"START_CAL_\r", "START_CAL_\r\r"},
        {"hello\r", "hello\r : is not a valid command\r"},
    };
    for (const Case &c : cases)
        expectAnswer(c.line, c.answer);
    send("RD_TSENS_\r");
    const QByteArray temperature = receiveUntil("\r");
    EXPECT_TRUE(temperature.startsWith("RD_TSENS_") && temperature.endsWith("\r")) << temperature.constData();
    EXPECT_EQ(temperature.mid(9).chopped(1).split('.').value(1).size(), 6) << temperature.constData();
    send("help\r");
    const QByteArray help = receiveUntil(" 23. helpCR...diese Hilfeseite\r");
    EXPECT_TRUE(help.startsWith("******** commands *********************** \r\r  1. RD_ID_CR...ID-Chip lesen \r"));
    EXPECT_TRUE(help.endsWith(" 23. helpCR...diese Hilfeseite\r"));
    EXPECT_TRUE(help.contains("Verst\xc3\xa4rkung"));
    EXPECT_EQ(help.count('\r'), 25);
    send("quit\r");
    const QByteArray farewell = serialConsoleFarewell;
    EXPECT_EQ(receive(farewell.size()), farewell);
    ASSERT_TRUE(m_console->wait(5000));

    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_recorder.events,
              QStringList({"2 gpio set:5", "2 gpio set:10", "1 ../images/vertical/testbild.png",
                           "0 ../testpresets/TEST_ANALOG.XML", "0 ../testpresets/TEST_AES.XML",
                           "0 ../testpresets/0_CALIBRATION.XML", "2 calibrate"}));
}

// Answers that carry what the unit holds: its ADC corrections (in tenths of a dB; the analogue values add them to the
// level less 14 dB; here, with no processor, the level of no signal, -999
// dB), the brightness steps, and the commands posted to the GUI thread.
TEST_F(SerialThreadTest, AnswersCarryTheUnitsCorrectionsAndSettings)
{
    storeAdcCorrectionValue(0, -12.5f);
    storeAdcCorrectionValue(1, 3.0f);
    const int brightness = globalConfig.DisplayBrightness.value;
    globalConfig.DisplayBrightness.value = 40;
    receiveUntil(serialConsoleGreeting);
    struct Case
    {
        QByteArray line;
        QByteArray answer;
    } cases[] = {
        {"FIN_CAL\r", "FIN_CAL1.25;0.30_\r"},
        {"RD_ANA_VAL_\r", "RD_ANA_VAL_1014.25;1012.70\r"},
        {"RD_GPIO_\r", "RD_GPIO_0\r"}, // no FPGA object: no pins
        {"SET_SPDIF_TX_1\r", "SET_SPDIF_TX_1\r\r"},
        {"SET_SPDIF_TX_0\r", "SET_SPDIF_TX_0\r\r"},
        {"SET_SPDIF_TX_\r", ""},
        {"SET_PWM_\r", "SET_PWM_\r\r"},
        {"SET_CAL_\r", "SET_CAL_1.25;0.30_\r"},
    };
    for (const Case &c : cases)
        expectAnswer(c.line, c.answer);
    // The brightness belongs to the GUI thread: the steps wait there.
    EXPECT_EQ(globalConfig.DisplayBrightness.value, 40);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(globalConfig.DisplayBrightness.value, 100);
    EXPECT_EQ(m_recorder.events,
              QStringList({"2 finisch", "2 set gpio input", "2 load loop:1", "2 load loop:0",
                           "0 ../testpresets/0_CALIBRATION.XML", "2 calibrate", "2 finisch"}));
    globalConfig.DisplayBrightness.value = brightness;
    storeAdcCorrectionValue(0, 0.0f);
    storeAdcCorrectionValue(1, 0.0f);
}

// Each command that waits answers after its own waits, as set: the preset
// load before the levels (RD_ANA_AUDIO_, RD_AES_AUDIO_) and before the
// calibration, which runs its own wait before it is finished (SET_CAL_);
// the pins turning inputs (RD_GPIO_); three brightness steps (SET_PWM_).
// Without settings the console waits as long as the unit.
TEST_F(SerialThreadTest, EachFixedWaitLastsAsSet)
{
    const SerialConsoleWaits unit;
    EXPECT_EQ(std::vector<int>({unit.presetMs, unit.calibrationMs, unit.pinInputsMs, unit.brightnessStepMs}),
              std::vector<int>({4000, 2000, 1000, 500}));
    const SerialConsoleWaits waits = shortWaits();
    receiveUntil(serialConsoleGreeting);
    const struct
    {
        QByteArray line;
        QByteArray answer;
        // What the command waits, of the waits given.
        int (*waitMs)(const SerialConsoleWaits &);
    } cases[] = {
        {"RD_GPIO_\r", "RD_GPIO_0\r", [](const SerialConsoleWaits &w) { return w.pinInputsMs; }},
        {"SET_PWM_\r", "SET_PWM_\r\r", [](const SerialConsoleWaits &w) { return 3 * w.brightnessStepMs; }},
        {"RD_ANA_AUDIO_\r", "RD_ANA_AUDIO_1013.00;1013.00\r", [](const SerialConsoleWaits &w) { return w.presetMs; }},
        {"RD_AES_AUDIO_\r", "RD_AES_AUDIO_1022.00;1022.00;1022.00;1022.00;1022.00;1022.00\r",
         [](const SerialConsoleWaits &w) { return w.presetMs; }},
        {"SET_CAL_\r", "SET_CAL_0.00;0.00_\r",
         [](const SerialConsoleWaits &w) { return w.presetMs + w.calibrationMs; }},
    };
    for (const auto &c : cases) {
        QElapsedTimer timer;
        timer.start();
        send(c.line);
        const QByteArray answer = receive(c.answer.size());
        const qint64 elapsed = timer.elapsed();
        EXPECT_EQ(answer, c.answer);
        // Not before its waits as set, and before the unit's would have
        // ended: 900 ms and more later, which a loaded machine keeps.
        EXPECT_GE(elapsed, c.waitMs(waits)) << c.line.constData();
        EXPECT_LT(elapsed, c.waitMs(unit)) << c.line.constData();
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_recorder.events,
              QStringList({"2 set gpio input", "0 ../testpresets/TEST_ANALOG.XML", "0 ../testpresets/TEST_AES.XML",
                           "0 ../testpresets/0_CALIBRATION.XML", "2 calibrate", "2 finisch"}));
}

} // namespace
