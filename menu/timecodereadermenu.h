#ifndef MENU_TIMECODEREADERMENU_H
#define MENU_TIMECODEREADERMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

class MenuButton;
class RadioButtonList;
class TimecodeReaderInstrument;

// The time-code reader's page: the time-code type and, for LTC, the input
// domain and (on SDI) the input channel that carry it, and the colour.
class TimecodeReaderMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(TimecodeReaderMenu)

public:
    using TimecodeReaderMenuEvent = MemberEvent<TimecodeReaderMenu>;
    using TimecodeReaderMenuIntEvent = MemberIntEvent<TimecodeReaderMenu>;

    explicit TimecodeReaderMenu(TimecodeReaderInstrument *instrument);
    ~TimecodeReaderMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void onDomain();
    void onDomainSelect(int index);
    void onDomainIndex();
    void onDomainIndexSelect(int index);

    TimecodeReaderInstrument *m_instrument;
    MenuButton *m_domainButton;
    MenuButton *m_inputButton;

private:
    // Empties the detail area into a framed button group; its buttons join
    // a fresh radio group.
    Widget *startChoices(const QString &subtitle);
    void finishChoices();

    std::shared_ptr<RadioButtonList> m_choiceButtons;
};

#endif
