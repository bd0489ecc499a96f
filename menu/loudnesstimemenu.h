#ifndef MENU_LOUDNESSTIMEMENU_H
#define MENU_LOUDNESSTIMEMENU_H

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/enumattribute.h"
#include "menu/loudnessbasemenu.h"

#include <QCoreApplication>

#include <vector>

class MenuButton;

// The two gates as the standards that only switch them on or off offer them.
enum RelativeGate { RelativeGateOff, RelativeGate10db };
enum SilenceGate { SilenceGateOff, SilenceGate70db };

// The time constants and gates of an audio group's programme-loudness type:
// the momentary integration, the short-term integration time, the silence
// and relative gates. What the standard fixes is shown disabled. The on/off
// gate choices are the page's own copies, written to the type by Back or
// Save of this page.
class LoudnessTimeMenu : public LoudnessBaseMenu
{
    Q_DECLARE_TR_FUNCTIONS(LoudnessTimeMenu)

public:
    explicit LoudnessTimeMenu(AudioGroup *group);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    // False while the type's integration lasts no time at all.
    bool isPageValid() override;
    bool onBack() override;
    bool onSave() override;

    static MenuButton *addIntegrationField(MenuScreen *screen, EnumAttribute<::MomentaryIntegrationTime> *attribute,
                                           const std::vector<int> &values);

    EnumAttribute<::RelativeGate> m_relativeGateChoice;
    EnumAttribute<::SilenceGate> m_silenceGateChoice;

private:
    void addGateFields(int gateEditMode);
};

// Builds the RelativeGate and SilenceGate item lists. Once, by
// initAllDefines, before any menu exists.
void initLoudnessTimeMenuDefines();

#endif
