#ifndef APPLICATION_COMMANDTHREAD_H
#define APPLICATION_COMMANDTHREAD_H

#include <QThread>

// Reads one-letter commands from standard input, line by line, so that the
// GUI thread never blocks on the console: "q" quits the application in an
// orderly way, "d" prints the FPGA's routing, "e" the boot environment.
class CommandThread : public QThread
{
public:
    // `inputFd` is standard input unless a test hands in another descriptor.
    explicit CommandThread(int inputFd = 0);

protected:
    void run() override;

private:
    int m_inputFd;
};

#endif
