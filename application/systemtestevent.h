#ifndef APPLICATION_SYSTEMTESTEVENT_H
#define APPLICATION_SYSTEMTESTEVENT_H

#include <QEvent>
#include <QString>

// A command of the serial test console for the GUI thread: the event hook of
// the application object carries it out there (systemtestcommands.h).
class systemtestevent : public QEvent
{
public:
    static constexpr QEvent::Type Type = QEvent::Type(1001);

    // code 0: load the preset file named by text; 1: show the picture file
    // named by text; 2: text is a command word.
    systemtestevent(int code, const QString &text);
    ~systemtestevent() override;

    const int code;
    const QString text;
};

#endif
