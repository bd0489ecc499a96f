/*
 * Runs the factory's serial test console in its own thread. run sets the port to raw mode at
 * 115200 baud and sends the greeting. It then hands each CR-ended line to handleLine until
 * stopRequested is set, by the quit command or by stopSerialTestConsole, and sends the farewell.
 * handleLine finds the first table command whose word starts the line, calls its handler with the
 * optional hex digit, and answers in the way the command's Answer kind says. Handlers either post
 * a systemtestevent or read and set hardware under HardwareLocker; the combined commands sleep for
 * the configured waits between steps.
 */
#include "application/serialthread.h"

#include "application/instruments.h"
#include "application/systemtestevent.h"
#include "application/workerthreads.h"
#include "config/globalconfig.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/cyclone.h"
#include "hardware/boardsensors.h"
#include "hardware/gpio.h"
#include "hardware/temperaturefilter.h"
#include "platform/serialconsoleport.h"
#include "platform/serialconsolewaitscale.h"
#include "utility/dspvalueformat.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// How long a stopped console may take to notice.
const int stopPollMs = 100;

const char Greeting[] = "*******************  Testmonitor bereit Version 1.2 *******************************";
const char Farewell[] = "*******************  Testmonitor beendet  *******************************";
const char TestPicture[] = "../images/vertical/testbild.png";
const char TestAnalogPreset[] = "../testpresets/TEST_ANALOG.XML";
const char TestAesPreset[] = "../testpresets/TEST_AES.XML";
const char CalibrationPreset[] = "../testpresets/0_CALIBRATION.XML";
// A line ends at this many bytes even without a CR; the rest comes in as the next line.
const int LineCapacity = 499;
// Passed as they stand as the first two arguments of the DSP's getData.
const int LevelDsp = 1;
const int LevelDataCommand = 4;

// The help lines: format and command word.
const struct HelpLine
{
    const char *format;
    const char *word;
} helpLines[] = {
    {"  1. %sCR...ID-Chip lesen \r", "RD_ID_"},
    {"  2. %sCR...Temperatursensor lesen \r", "RD_TSENS_"},
    {"  3. %sCR...Versionsnummer lesen \r", "RD_VERS_"},
    {"  4. %sCR...GPIO Zustand lesen , P0'H'->1 P1'H'->2 P2'H'->4 P3'H'->8 P4'H'->16 \r", "RD_GPIO_"},
    {"  5. %s[data]CR...GPIO Zustand schreiben 0 -> P0-P4 'L' , 1->P0 'H' 2->P1 'H' 4-P2 'H' 8-P3 'H' A-P4 'H' \r",
     "WR_GPIO_"},
    {"  6. %sCR...Displaybeleuchtung schalten \r", "SET_PWM_"},
    {"  7. %s[data]CR...Verst\xc3\xa4rkung 20dB setzen 1->ON 0->OFF \r", "SET_GAIN_"},
    {"  8. %s[data]CR...Audiodaten auf SPDIF Ausgang leiten 1->ON 0->OFF \r", "SET_SPDIF_TX_"},
    {"  9. %sCR...Touch testen \r", "WR_TOUCH_"},
    {" 10. %sCR...Testbild anzeigen \r", "WR_DIS_"},
    {" 11. %sCR...Analog-Testpreset laden \r", "LOAD_ANALOG_"},
    {" 12. %sCR...Analogwerte lesen \r", "RD_ANA_VAL_"},
    {" 13. %sCR...Analog-Testpreset laden und Analogwerte lesen ( Befehl 11 + 12 ) Dauer ca. 5 Sek.\r",
     "RD_ANA_AUDIO_"},
    {" 14. %sCR...Digital-Testpreset laden \r", "LOAD_DIGITAL_"},
    {" 15. %sCR...Digitalwerte lesen  \r", "RD_AES_VAL_"},
    {" 16. %sCR...Digital-Testpreset laden und Digitalwerte lesen ( Befehl 14 + 15 ) Dauer ca. 5 Sek. \r",
     "RD_AES_AUDIO_"},
    {" 17. %sCR...Kalibrierungpreset laden \r", "LOAD_CAL_"},
    {" 18. %sCR...Kalibration starten  \r", "START_CAL_"},
    {" 19. %sCR...Kalibration beenden \r", "FIN_CAL"},
    {" 20. %sCR...Kalibration durchf\xc3\xbchren ( Befehl 17 + 18 + 19 ) Dauer ca. 7 Sek. \r", "SET_CAL_"},
    {" 21. %s[data]CR...AES Ausgaenge 2 und 3 schalten, 1->ON 0->OFF \r", "SET_AES_TX_"},
    {" 22. %sCR...beendet des Programm\r", "quit"},
    {" 23. %sCR...diese Hilfeseite\r", "help"},
};

// snprintf truncates output longer than 63 characters and always ends the text with a null byte.
QByteArray format(const char *pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), pattern, value);
    return text;
}

// Takes the hardware lock for the DSP read only, so the lock is not held across the console's
// waits.
float levelDb(int channel)
{
    HardwareLocker locker;
    return dspWordToDbExact(dspControllerInstance().getData(LevelDsp, LevelDataCommand, channel));
}

float adcCorrection(int channel)
{
    HardwareLocker locker;
    return getAdcCorrectionValue(channel);
}

// Example: channel 0 at 14.5 dB with correction 5 gives |14.5 - 14 + 0.5| = 1.00; two channels,
// joined by ';' and ended by CR, as 1.00;0.30 with a CR.
QByteArray analogValues()
{
    QByteArray text;
    for (int channel = 0; channel < 2; ++channel) {
        const float value = float(std::fabs(double(levelDb(channel)) - 14.0 + double(adcCorrection(channel)) / 10));
        text += (channel ? ";" : "") + format("%.2f", double(value));
    }
    return text + "\r";
}

// Six channels, each the distance of its level from 23 dB; for example, 22.5 dB gives 0.50.
QByteArray aesValues()
{
    QByteArray text;
    for (int channel = 0; channel < 6; ++channel)
        text += (channel ? ";" : "") + format("%.2f", double(std::fabs(levelDb(channel) - 23.0f)));
    return text + "\r";
}

QByteArray corrections()
{
    // Both ADC corrections as absolute values divided by ten, ended by '_' and CR; corrections -12
    // and 7 give 1.20;0.70_ with a CR.
    return format("%.2f", double(std::fabs(adcCorrection(0)) / 10)) + ";"
           + format("%.2f", double(std::fabs(adcCorrection(1)) / 10)) + "_\r";
}

// Device settings belong to the GUI thread, which applies the brightness
// every frame.
void setBrightness(int percent)
{
    // Queued to the application object, so the lambda runs on the thread of the application's
    // event loop, not on the console thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [percent] { globalConfig.DisplayBrightness.value = percent; },
        Qt::QueuedConnection);
}

// The unit's waits at `percent` of their length.
SerialConsoleWaits scaledWaits(int percent)
{
    SerialConsoleWaits waits;
    // Example at 50 percent: 4000, 2000, 1000 and 500 ms become 2000, 1000, 500 and 250; the
    // integer division rounds down.
    for (int *wait : {&waits.presetMs, &waits.calibrationMs, &waits.pinInputsMs, &waits.brightnessStepMs})
        *wait = *wait * percent / 100;
    return waits;
}

} // namespace

// How a command answers: with the received line and one more CR, with its
// word followed by what the handler returns, with what the handler returns
// alone, or not at all.
struct serialthread::Command
{
    enum Answer { Echo, WordAndValue, Plain, Silent };
    const char *word;
    // The word is followed by exactly one hex digit and the CR, and handleLine ignores the line at
    // any other length.
    bool takesDigit;
    Answer answer;
    // Each handler returns the value text; Echo and Silent commands discard it.
    QByteArray (serialthread::*handler)(int digit);
};

// Matched in this order by prefix, and the first entry whose word starts the line wins.
const serialthread::Command serialthread::commands[] = {
    {"RD_ID_", false, Command::WordAndValue, &serialthread::readId},
    {"WR_GPIO_", true, Command::Echo, &serialthread::writeGpio},
    {"RD_GPIO_", false, Command::WordAndValue, &serialthread::readGpio},
    {"RD_TSENS_", false, Command::WordAndValue, &serialthread::readTemperature},
    {"RD_VERS_", false, Command::WordAndValue, &serialthread::readVersion},
    {"SET_GAIN_", true, Command::Echo, &serialthread::setGain},
    {"SET_PWM_", false, Command::Echo, &serialthread::setPwm},
    {"WR_TOUCH_", false, Command::Echo, &serialthread::writeTouch},
    {"WR_DIS_", false, Command::Echo, &serialthread::writeDisplay},
    {"LOAD_ANALOG_", false, Command::Echo, &serialthread::loadAnalog},
    {"RD_ANA_VAL_", false, Command::WordAndValue, &serialthread::readAnalogValues},
    {"RD_ANA_AUDIO_", false, Command::WordAndValue, &serialthread::readAnalogAudio},
    {"LOAD_DIGITAL_", false, Command::Echo, &serialthread::loadDigital},
    {"RD_AES_VAL_", false, Command::WordAndValue, &serialthread::readAesValues},
    {"RD_AES_AUDIO_", false, Command::WordAndValue, &serialthread::readAesAudio},
    {"SET_SPDIF_TX_", true, Command::Echo, &serialthread::setSpdifTx},
    {"SET_AES_TX_", true, Command::Echo, &serialthread::setAesTx},
    {"LOAD_CAL_", false, Command::Echo, &serialthread::loadCalibration},
    {"START_CAL_", false, Command::Echo, &serialthread::startCalibration},
    {"FIN_CAL", false, Command::WordAndValue, &serialthread::finishCalibration},
    {"SET_CAL_", false, Command::WordAndValue, &serialthread::setCalibration},
    {"help", false, Command::Plain, &serialthread::help},
    {"quit", false, Command::Silent, &serialthread::quit},
};

// 'A' or 'a' gives 10 and 'F' gives 15; a character that is not a hex digit gives 0.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

// Uses the unit's default waits.
serialthread::serialthread(QObject *parent)
    : serialthread(SerialConsoleWaits(), parent)
{
}

serialthread::serialthread(const SerialConsoleWaits &waits, QObject *parent)
    : QThread(parent),
      stopRequested(false),
      m_waits(waits)
{
}

void serialthread::run()
{
    m_fd = SerialConsolePort::open();
    // Without a port, the thread ends at once, with no greeting and nothing to close.
    if (m_fd < 0)
        return;
    // Clearing the file status flags drops O_NONBLOCK, so a read after poll blocks instead of
    // failing with EAGAIN.
    fcntl(m_fd, F_SETFL, 0);
    termios attributes;
    if (tcgetattr(m_fd, &attributes) == 0) {
        // Raw mode: no signals, no line editing or echo, and no output processing. CR and NL come
        // in unchanged, so each line keeps the CR that readLine ends on.
        attributes.c_lflag &= ~tcflag_t(ISIG | ICANON | ECHO | ECHOE);
        attributes.c_oflag &= ~tcflag_t(OPOST);
        attributes.c_iflag &= ~tcflag_t(INLCR | IGNCR | ICRNL);
        attributes.c_cflag |= CLOCAL | CREAD;
        // With VMIN 1, a read returns as soon as at least one byte has arrived.
        attributes.c_cc[VMIN] = 1;
        attributes.c_cc[VTIME] = 10;
        tcsetattr(m_fd, TCSANOW, &attributes);
        // The speeds are set in the structure after the first tcsetattr, so only the second call
        // applies them.
        cfsetispeed(&attributes, B115200);
        cfsetospeed(&attributes, B115200);
        tcsetattr(m_fd, TCSANOW, &attributes);
    }
    answer(Greeting);
    // A do-while, so one line is handled even when a stop was asked before the loop; readLine then
    // returns at once with an empty line.
    do {
        handleLine(readLine());
    } while (!stopRequested);
    answer(Farewell);
    SerialConsolePort::close(m_fd);
    // Marked closed, so the descriptor is not used again after run.
    m_fd = -1;
}

QByteArray serialthread::readLine()
{
    char buffer[LineCapacity + 1];
    int length = 0;
    // Reading stops when the last byte of a chunk is a CR, when the buffer is full, or when a stop
    // is asked. A CR in the middle of a chunk does not end the line.
    while (length < LineCapacity && !stopRequested) {
        // The read waits a slice at a time, so that a stop never waits for
        // a line that does not come.
        pollfd input{m_fd, POLLIN, 0};
        const int ready = ::poll(&input, 1, stopPollMs);
        // A timeout or an interrupted poll only loops back to check the stop flag.
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        // A poll error, or a wakeup without POLLIN such as a hang-up, is treated like a failed
        // read.
        const ssize_t count = ready < 0 || !(input.revents & POLLIN)
            ? -1
            : ::read(m_fd, buffer + length, size_t(LineCapacity - length));
        if (count <= 0) {
            // A port without a peer: no busy loop while it stays so.
            if (length == 0)
                QThread::msleep(stopPollMs);
            break;
        }
        length += int(count);
        if (buffer[length - 1] == '\r')
            break;
    }
    // The CR stays in the returned line; an empty result means no byte came.
    return QByteArray(buffer, length);
}

void serialthread::handleLine(const QByteArray &line)
{
    for (const Command &command : commands) {
        if (!line.startsWith(command.word))
            continue;
        const int wordLength = int(qstrlen(command.word));
        // Example: the line WR_GPIO_1 with its CR is 10 bytes, the 8-byte word plus 2; a line of
        // any other length is dropped without an answer.
        if (command.takesDigit && line.size() != wordLength + 2)
            return;
        const int digit = command.takesDigit ? hexDigitValue(line[wordLength]) : 0;
        // The handler runs first, so the timed commands answer only after their waits are over.
        const QByteArray value = (this->*command.handler)(digit);
        switch (command.answer) {
        case Command::Echo:
            // The line usually ends in its own CR already, so SET_GAIN_1 with a CR is answered
            // with the same text and two CRs.
            answer(line + "\r");
            break;
        case Command::WordAndValue:
            // Example: RD_GPIO_ followed by 5 and a CR.
            answer(command.word + value);
            break;
        case Command::Plain:
            answer(value);
            break;
        case Command::Silent:
            break;
        }
        return;
    }
    if (!line.isEmpty())
        answer(line + " : is not a valid command\r");
    else
        QThread::msleep(100); // a failing port must not make the console spin
}

void serialthread::answer(const QByteArray &bytes)
{
    // A failed write is ignored, and a partial write is not completed.
    if (::write(m_fd, bytes.constData(), size_t(bytes.size())) < 0)
        return;
}

void serialthread::post(int code, const QString &text)
{
    // Posted to this object, so the event is handled by the event loop of the thread this object
    // belongs to, not inside run.
    QCoreApplication::postEvent(this, new systemtestevent(code, text));
}

QByteArray serialthread::readId(int)
{
    return Instruments::getChipId().toLatin1() + "\r";
}

QByteArray serialthread::writeGpio(int digit)
{
    post(2, QStringLiteral("gpio set:") + QString::number(digit));
    return QByteArray();
}

QByteArray serialthread::readGpio(int)
{
    post(2, QStringLiteral("set gpio input"));
    // The wait comes before the lock, so the pins can turn inputs without the hardware lock being
    // held.
    QThread::msleep(unsigned(m_waits.pinInputsMs));
    HardwareLocker locker;
    // Only the five pin bits count; inputs 0x25 give 5, and the answer is 0 without a Cyclone
    // instance.
    return QByteArray::number(cycloneInstance ? cycloneInstance->getGpioInputs() & 0x1F : 0) + "\r";
}

QByteArray serialthread::readTemperature(int)
{
    HardwareLocker locker;
    // %f prints six decimals, so 41.5 comes back as 41.500000.
    return format("%f", double(readMainboardTemperature())) + "\r";
}

QByteArray serialthread::readVersion(int)
{
    // The first four characters of the version text are dropped.
    return Instruments::getVersion().mid(4).toLatin1() + "\r";
}

QByteArray serialthread::setGain(int digit)
{
    HardwareLocker locker;
    setGainGpio(digit != 0);
    return QByteArray();
}

QByteArray serialthread::setPwm(int)
{
    // Brightness 25 is set at once, then 50, 75 and 100, each after one step wait; with the unit's
    // 500 ms the echo comes after 1.5 s.
    for (const int percent : {25, 50, 75, 100}) {
        if (percent != 25)
            QThread::msleep(unsigned(m_waits.brightnessStepMs));
        setBrightness(percent);
    }
    return QByteArray();
}

QByteArray serialthread::writeTouch(int)
{
    post(2, QStringLiteral("next vertical preset"));
    return QByteArray();
}

QByteArray serialthread::writeDisplay(int)
{
    post(1, QString::fromLatin1(TestPicture));
    return QByteArray();
}

QByteArray serialthread::loadAnalog(int)
{
    post(0, QString::fromLatin1(TestAnalogPreset));
    return QByteArray();
}

QByteArray serialthread::readAnalogValues(int)
{
    return analogValues();
}

QByteArray serialthread::readAnalogAudio(int)
{
    post(0, QString::fromLatin1(TestAnalogPreset));
    QThread::msleep(unsigned(m_waits.presetMs));
    return analogValues();
}

QByteArray serialthread::loadDigital(int)
{
    post(0, QString::fromLatin1(TestAesPreset));
    return QByteArray();
}

QByteArray serialthread::readAesValues(int)
{
    return aesValues();
}

QByteArray serialthread::readAesAudio(int)
{
    post(0, QString::fromLatin1(TestAesPreset));
    QThread::msleep(unsigned(m_waits.presetMs));
    return aesValues();
}

QByteArray serialthread::setSpdifTx(int digit)
{
    post(2, QStringLiteral("load loop:") + QString::number(digit));
    return QByteArray();
}

QByteArray serialthread::setAesTx(int digit)
{
    // A digit other than 0 leaves the transmitters as start-up sets them.
    HardwareLocker locker;
    setSpdifTxGpio(digit == 0);
    setAesTxGpio(digit == 0);
    return QByteArray();
}

QByteArray serialthread::loadCalibration(int)
{
    post(0, QString::fromLatin1(CalibrationPreset));
    return QByteArray();
}

QByteArray serialthread::startCalibration(int)
{
    post(2, QStringLiteral("calibrate"));
    return QByteArray();
}

QByteArray serialthread::finishCalibration(int)
{
    post(2, QStringLiteral("finisch"));
    // The corrections are read right after the post, before the GUI side may have handled it.
    return corrections();
}

QByteArray serialthread::setCalibration(int)
{
    // Waits presetMs then calibrationMs between the three posts, 6 s in all with the unit's waits,
    // and then answers with the corrections.
    post(0, QString::fromLatin1(CalibrationPreset));
    QThread::msleep(unsigned(m_waits.presetMs));
    post(2, QStringLiteral("calibrate"));
    QThread::msleep(unsigned(m_waits.calibrationMs));
    post(2, QStringLiteral("finisch"));
    return corrections();
}

QByteArray serialthread::help(int)
{
    QByteArray text = "******** commands *********************** \r\r";
    char line[256];
    for (const HelpLine &help : helpLines) {
        // Each format has a single %s, which takes the command word.
        std::snprintf(line, sizeof(line), help.format, help.word);
        text += line;
    }
    return text;
}

QByteArray serialthread::quit(int)
{
    // The run loop ends after this line's handling and sends the farewell; quit itself gets no
    // answer.
    stopRequested = true;
    return QByteArray();
}

serialthread *startSerialTestConsole()
{
    // The console starts only when the system-test pin reads 0; otherwise there is no console, and
    // the result is null.
    if (readSystemTestPin() != 0)
        return nullptr;
    // The knob's percentage scales the unit's waits before the thread starts.
    auto *console = new serialthread(scaledWaits(SerialConsoleWaitScale::percent()));
    console->start(QThread::InheritPriority);
    return console;
}

void stopSerialTestConsole(serialthread *console)
{
    if (!console)
        return;
    // readLine sees the flag within one poll slice of 100 ms, but a handler in the middle of its
    // waits finishes them first. wait blocks until run has closed the port.
    console->stopRequested = true;
    console->wait();
}
