#ifndef MENU_GAINREDUCTIONROUTINGMENU_H
#define MENU_GAINREDUCTIONROUTINGMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

#include <memory>

class GainReductionInstrument;
class MenuButton;
class RadioButtonList;

// Assigns each bar of a gain-reduction meter a console meter (type and
// number within the type) and a display name of up to eight characters.
class GainReductionRoutingMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(GainReductionRoutingMenu)

public:
    using GainReductionRoutingMenuEvent = MemberEvent<GainReductionRoutingMenu>;
    using GainReductionRoutingMenuIntEvent = MemberIntEvent<GainReductionRoutingMenu>;

    explicit GainReductionRoutingMenu(GainReductionInstrument *instrument);
    ~GainReductionRoutingMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    void createMainSubtitle(Group *column) override;

    void onInput(int bar);
    void onInputSelect(int type);
    void onChannelNumber(int number);
    void onName(int bar);

    GainReductionInstrument *m_instrument;
    std::shared_ptr<RadioButtonList> m_rowButtons;
    int m_currentRow;
    // The type buttons of the open meter choice.
    std::shared_ptr<RadioButtonList> m_typeButtons;

private:
    // Bar b's meter; 0 (shown as the first subgroup) where a preset's list
    // is shorter than the bars.
    int meterOf(int bar) const;
    QString nameOf(int bar) const;
    void setMeter(int bar, int meter);
    MenuButton *rowButton(int position) const;
};

#endif
