#ifndef APPLICATION_SERIALTHREAD_H
#define APPLICATION_SERIALTHREAD_H

#include "application/serialconsolewaits.h"

#include <QByteArray>
#include <QThread>

#include <atomic>

class QString;

// The factory test console on the first serial port (115200 baud, raw,
// commands and answers ended by CR). Hardware values are read here, under
// the hardware mutex; everything that touches presets, pictures or the
// measuring screen goes to the GUI thread as a systemtestevent.
class serialthread : public QThread
{
    Q_OBJECT

public:
    // The console with the unit's fixed waits, or with shorter ones.
    explicit serialthread(QObject *parent = nullptr);
    explicit serialthread(const SerialConsoleWaits &waits, QObject *parent = nullptr);

    // Set by "quit" and by the application's shutdown; the console ends
    // after the line it is handling, or within a tenth of a second while it
    // waits for one.
    std::atomic<bool> stopRequested;

protected:
    void run() override;

private:
    struct Command;
    static const Command commands[];

    QByteArray readLine();
    void handleLine(const QByteArray &line);
    void answer(const QByteArray &bytes);
    void post(int code, const QString &text);

    // The command handlers: the answer after the command word, or the echo.
    QByteArray readId(int);
    QByteArray writeGpio(int digit);
    QByteArray readGpio(int);
    QByteArray readTemperature(int);
    QByteArray readVersion(int);
    QByteArray setGain(int digit);
    QByteArray setPwm(int);
    QByteArray writeTouch(int);
    QByteArray writeDisplay(int);
    QByteArray loadAnalog(int);
    QByteArray readAnalogValues(int);
    QByteArray readAnalogAudio(int);
    QByteArray loadDigital(int);
    QByteArray readAesValues(int);
    QByteArray readAesAudio(int);
    QByteArray setSpdifTx(int digit);
    QByteArray setAesTx(int digit);
    QByteArray loadCalibration(int);
    QByteArray startCalibration(int);
    QByteArray finishCalibration(int);
    QByteArray setCalibration(int);
    QByteArray help(int);
    QByteArray quit(int);

    const SerialConsoleWaits m_waits;
    int m_fd = -1;
    QByteArray m_line;
};

// Start-up: the console runs only when the system-test pin reads 0, with
// the unit's waits at the platform's scale (SerialConsoleWaitScale). The
// thread, or null.
serialthread *startSerialTestConsole();
// Shutdown: sets the console's stop flag and waits for it (it ends within
// a wait slice); the thread object stays, as the process ends anyway.
void stopSerialTestConsole(serialthread *console);

// The value of one hexadecimal digit; 0 for any other character.
int hexDigitValue(char c);

#endif
