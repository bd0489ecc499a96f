#ifndef INSTRUMENT_GLOBALKEYBOARDINSTRUMENT_H
#define INSTRUMENT_GLOBALKEYBOARDINSTRUMENT_H

#include "datamodel/enumattribute.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "menubase/event.h"
#include "menubase/globalaction.h"

#include <memory>
#include <vector>

// Ten device-wide soft keys. Each does nothing, presses and releases every
// instrument action linked to it by name (the action's GlobalActionName
// equals the key's Name), or recalls a stored preset. Pressed from its view,
// the control bar, the remote inputs and the web interface.
class GlobalKeyboardInstrument : public Instrument
{
public:
    using GlobalKeyboardInstrumentEvent = MemberEvent<GlobalKeyboardInstrument>;
    using GlobalKeyboardInstrumentIntEvent = MemberIntEvent<GlobalKeyboardInstrument>;

    static constexpr int KeyCount = 10;

    explicit GlobalKeyboardInstrument(NonAudioGroup *group);
    ~GlobalKeyboardInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    QString getIconFilename() const override;
    int getOrientation() const override;
    void setOrientation(int orientation) override;
    Widget *createView(int x, int y, int width, int height) override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    std::vector<ActionPtr> getCurrentControlbarActions() override;
    std::vector<ActionPtr> getAllActions() override;
    void initActionCallbacks() override;

    void onInstrumentKeyPressed(int index);
    void onInstrumentKeyReleased(int index);
    void onPresetKeyPressed(int index);

    // Key `index` (0 to 9), null outside.
    std::shared_ptr<GlobalAction> key(int index) const;

    static bool isAllowed(const NonAudioGroup *group);
    // "KEY " and index + 1.
    static QString getDefaultKeyName(int index);
    // Every action of every instrument of the loaded preset, keyboards
    // excepted, whose GlobalActionName is exactly `name`: group order, then
    // instrument order, then action order.
    static std::vector<ActionPtr> getLinkedInstrumentActions(const QString &name);

    EnumAttribute<ButtonsOrientation> Orientation;

private:
    // Key `index` when its function is `function`, else null.
    std::shared_ptr<GlobalAction> keyWithFunction(int index, KeyFunction function) const;

    std::vector<std::shared_ptr<GlobalAction>> m_keys;
};

#endif // INSTRUMENT_GLOBALKEYBOARDINSTRUMENT_H
