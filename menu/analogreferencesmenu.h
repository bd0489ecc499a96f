#ifndef MENU_ANALOGREFERENCESMENU_H
#define MENU_ANALOGREFERENCESMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <memory>

class AudioGroup;
class NumberSlider;
class RadioButtonList;

// The analogue input calibration level of each channel of one audio group
// and the group's level for 0 dBFS. It writes straight into the group's
// settings; the levels are kept in tenths of a dBu and shown in dBu.
class AnalogReferencesMenu : public MenuScreen
{
public:
    using AnalogReferencesMenuEvent = MemberEvent<AnalogReferencesMenu>;
    using AnalogReferencesMenuIntEvent = MemberIntEvent<AnalogReferencesMenu>;

    explicit AnalogReferencesMenu(AudioGroup *group);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void onCalibration();
    void onCalibrationChannel(int channel);
    void onTrackChannel1On();
    void onTrackChannel1Off();
    // `value` in dBu, as the slider shows it.
    void onCalibrationSliderChange(float value);
    void updateCalibrationButton();

    AudioGroup *m_group;
    MenuButton *m_calibrationButton;
    std::shared_ptr<RadioButtonList> m_channelButtons;
    std::shared_ptr<RadioButtonList> m_allTracksButtons;
    int m_selectedChannel;
    bool m_allTracks;
    NumberSlider *m_slider;

private:
    int channelCount() const;
    int level(int channel) const;
    void setLevel(int channel, int tenths);
    void setSliderToLevel(int channel);
    void buildChannelButtons(Widget *detail);
    void buildAllTracksRow(Widget *detail);
};

#endif
