#ifndef MENUBASE_COLORFIELDMENU_H
#define MENUBASE_COLORFIELDMENU_H

#include "menubase/barblock.h"
#include "menubase/event.h"

#include <QCoreApplication>

#include <memory>

class Attribute;
class ColorSelectionSlider;
class Group;
class MenuBar;
class MenuButton;
class MenuScreen;
class RadioButtonList;

// The field that sets the five colours of the bars of a bar block, for one
// bar or for all at once: the colour kinds, a grid of tracks with their
// bars, an all-tracks switch and a colour slider in the detail area.
class ColorFieldMenu : public Event
{
    Q_DECLARE_TR_FUNCTIONS(ColorFieldMenu)

public:
    using ColorFieldMenuEvent = MemberEvent<ColorFieldMenu>;
    using ColorFieldMenuIntEvent = MemberIntEvent<ColorFieldMenu>;

    ColorFieldMenu(Group *parent, void *barConfigAttribute, BarBlockReach reach, MenuScreen *screen, bool compact);

    void process() override;
    MenuButton *init();
    // The field's identity: bar 0's normal colour; null without bars.
    Attribute *getFieldAttribute();
    void updateSlider();
    void onTrack(int track);
    void onAllTracksOn();
    void onAllTracksOff();
    void onColorChange(int colorIndex);
    bool isAllTracksEqual();
    // A colour-kind button: the kind edited from now on.
    void selectKind(BarBlock::ColorKind kind);

    Group *m_parent;
    void *m_barConfigAttribute;
    BarBlockReach m_reach;
    MenuScreen *m_screen;
    bool m_compact;
    MenuButton *m_button;
    bool m_allTracks;
    BarBlock::ColorKind m_colorGetter;
    ColorSelectionSlider *m_slider;
    int m_selectedTrack;
    std::shared_ptr<RadioButtonList> m_trackButtons;
    std::shared_ptr<RadioButtonList> m_allTracksButtons;
    MenuBar *m_preview;

private:
    BarBlock *block() const;
    int barCount() const;
    void buildTracks(Group *tracks);
};

#endif
