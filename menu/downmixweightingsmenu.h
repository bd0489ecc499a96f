#ifndef MENU_DOWNMIXWEIGHTINGSMENU_H
#define MENU_DOWNMIXWEIGHTINGSMENU_H

#include "datamodel/numericattribute.h"
#include "menu/loudnessbasemenu.h"

#include <memory>
#include <vector>

// The gain of each channel of an audio group in the processors' downmix,
// three fields to a row. The page edits copies made from the group at every
// build and writes them back on Back or Save of this page.
class DownmixWeightingsMenu : public LoudnessBaseMenu
{
public:
    explicit DownmixWeightingsMenu(AudioGroup *group);
    ~DownmixWeightingsMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool onBack() override;
    bool onSave() override;

    void writeBack();
    void deleteAttributes();

    std::vector<std::unique_ptr<NumericAttribute<float>>> m_attributes;
};

#endif
