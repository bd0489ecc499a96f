#ifndef MENU_PROGRAMMETERMENU_H
#define MENU_PROGRAMMETERMENU_H

#include "menu/instrumentmenu.h"

#include <QCoreApplication>

#include <vector>

class ProgramMeterInstrument;
class TrackLayout;

// The main settings page of the bar meter: arrangement, track layout, bar
// style, numeric read-out and spot correlator, then the PPM block (scale,
// integration, colours, active bars, peak hold, headroom, NHK reference,
// operation range, lead) and the loudness block; the keys from the local
// toolbar. Which fields show follows the group's domain, the scale and the
// bar design; a change that alters that rebuilds the page.
class ProgramMeterMenu : public InstrumentMenu
{
    Q_DECLARE_TR_FUNCTIONS(ProgramMeterMenu)

public:
    using ProgramMeterMenuEvent = MemberEvent<ProgramMeterMenu>;
    using ProgramMeterMenuIntEvent = MemberIntEvent<ProgramMeterMenu>;

    explicit ProgramMeterMenu(ProgramMeterInstrument *programMeter);

    QString getFieldHelpName(Attribute *field) override;
    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void addBarStyleFieldRow();
    void addTrackLayoutField(Group *row, const std::vector<TrackLayout *> &layouts);
    void addPpmLeadField();
    void addSpotField();
    void addAdvancedButton();
    void onAdvancedSettings();
    // The integration times the instrument's PPM scale allows, in a compact
    // cell of the page (the needle meter's page shares it).
    static MenuButton *addIntegrationFieldRow(MenuScreen *page, ProgramMeterInstrument *instrument);

    ProgramMeterInstrument *m_programMeter;
    QString m_initialScale;

private:
    void prepare();
    void addPpmBlock();
    void addLoudnessBlock();
};

#endif
