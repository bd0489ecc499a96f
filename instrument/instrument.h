#ifndef INSTRUMENT_INSTRUMENT_H
#define INSTRUMENT_INSTRUMENT_H

#include "datamodel/dataattribute.h"
#include "config/presetinstrument.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrumentbase.h"
#include "menubase/action.h"
#include "view/widgetpointer.h"

#include <QString>
#include <QStringList>

#include <vector>

class AudioGroup;
class DspAudioGroup;
class ConfigXmlNode;
class LoudnessType;
class MenuScreen;
class NonAudioGroup;
class Widget;

// The base of every instrument: its group, its key panel settings, its
// actions, its saved form in a preset and the operations through which the
// screen builder, the per-frame threads, the signal-processor set-up, the
// menus and the web interface drive it. The class name is the instrument's
// element name in a preset.
class Instrument : public InstrumentBase, public PresetInstrument
{
public:
    // group may be null.
    explicit Instrument(InstrumentGroup *group);
    // Deletes the views it made that still exist (removeViews), so none is
    // left reading a gone instrument; the subclass's actions are gone
    // already.
    ~Instrument() override;

    // The attributes, then "Actions" with one "Action" per entry of
    // getAllActions (an empty "Actions" without actions).
    void save(ConfigXmlNode *element) override;
    // The attributes, then the older "Buttons" and "Controlbar" texts, then
    // the "Actions" children: by position for actions without label, by
    // Name for the others.
    void load(ConfigXmlNode *element) override;
    // "../icons/" + class name + orientation suffix + ".png".
    QString getIconFilename() const override;

    virtual Widget *createView(int x, int y, int width, int height) = 0;
    virtual void setupDsp();
    // A new settings menu, which the caller takes; null without one.
    virtual MenuScreen *createMenu() = 0;
    virtual void updateInThread();
    virtual void update();
    virtual QString getClassName() const = 0;
    virtual QString getHelpName() const;
    void saveReadings(ConfigXmlNode *element) override;
    virtual void startDspConfig();
    virtual std::vector<ActionPtr> getCurrentControlbarActions();
    virtual std::vector<ActionPtr> getAllActions();
    virtual void initActionCallbacks();
    // The three PPM ballistics words of one channel of the group.
    virtual void setupBallistik(int channel, int *words);
    // The first of the loudness bars' ballistics words, the only one an
    // instrument may replace.
    virtual void calculateSplBallistik(int &firstWord);
    virtual void adjustSplBallistik(int *words);
    virtual bool isMeasuring();
    virtual void updateButtons();
    virtual bool isIntegratedNeeded();
    virtual bool isLraNeeded();
    virtual bool isMaxNeeded();

    // The group as an audio group; null without group or for a non-audio
    // group.
    AudioGroup *getAudioGroup() const;
    // The audio group as the processors see it, or null.
    DspAudioGroup *getDspAudioGroup() const;
    // Without an audio group: a warning, and true.
    bool isStereo() const;
    bool isDigital() const;
    // "" without an audio group or outside its channels.
    QString getUserChannelLabel(int channel) const;
    // At least one action of getAllActions has its key enabled.
    bool isButtonEnabled();
    void enableAllButtons();
    // Every action of this instrument loses its callbacks.
    void removeActionCallbacks();
    Widget *createButtonsView(int x, int y, int width, int height);

    // The factories: a new instrument of the class of exactly that name with
    // the group as its owner, or null for a name the group's factory does
    // not know (instrumentclasses.cpp holds the tables). The caller owns it.
    // The instrument as the preset manager sees it: the class name, which of
    // the searched classes it is (by class name), the Visible setting and
    // every action.
    QString className() const override { return getClassName(); }
    Kind kind() const override;
    void setVisible(bool visible) override { Visible.setValue(visible); }
    QList<std::shared_ptr<PresetAction>> allActions() const override;

    static Instrument *createByType(const QString &className, AudioGroup *group);
    static Instrument *createByType(const QString &className, NonAudioGroup *group);
    // The class's offer test for the group; false for an unknown class.
    static bool isAllowed(const QString &className, const AudioGroup *group,
                          const LoudnessType *loudnessType);
    static bool isAllowed(const QString &className, const NonAudioGroup *group);
    // Every class name of the audio and the non-audio factory's table, in
    // table order, including classes not built into this program yet (their
    // createByType gives null).
    static QStringList audioInstrumentClassNames();
    static QStringList nonAudioInstrumentClassNames();

    // An action made with this instrument as owner joins its list (the
    // application's action host calls it).
    void addAction(Action *action);
    const std::vector<Action *> &getActions() const { return m_actions; }
    // Deletes the views this instrument made that still exist. A subclass
    // whose views read its own members calls it first in its destructor,
    // while those members are whole.
    void removeViews();
    ::ButtonsConfig *getButtonsConfig() const { return ButtonsConfig.getObject(); }

    // The key panel settings, owned.
    DataAttribute<::ButtonsConfig> ButtonsConfig{true};

protected:
    // A view of this instrument from the installed view factory, remembered
    // so the destructor can remove it.
    Widget *makeView(int x, int y, int width, int height);
    // A menu of this instrument from the installed menu factory.
    MenuScreen *makeMenu();

    std::vector<Action *> m_actions;

private:
    Widget *remember(Widget *view);

    std::vector<WidgetPointer> m_views;
};

#endif // INSTRUMENT_INSTRUMENT_H
