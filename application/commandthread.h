#ifndef APPLICATION_COMMANDTHREAD_H
#define APPLICATION_COMMANDTHREAD_H

#include <QThread>

#include <string>

// Reads one-letter commands from standard input, line by line, so that the
// GUI thread never blocks on the console: "q" quits the application in an
// orderly way, "d" prints the FPGA's routing, "e" the boot environment. The
// thread ends after "q", at the end of input, or when asked to stop
// (requestInterruption), so the application object never waits for it in
// vain.
class CommandThread : public QThread
{
public:
    // `inputFd` is standard input unless a test hands in another descriptor.
    explicit CommandThread(int inputFd = 0);

protected:
    void run() override;

private:
    // Acts on one line; false after "q".
    bool handleLine(const std::string &line);

    int m_inputFd;
};

#endif
