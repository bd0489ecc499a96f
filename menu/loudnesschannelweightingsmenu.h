#ifndef MENU_LOUDNESSCHANNELWEIGHTINGSMENU_H
#define MENU_LOUDNESSCHANNELWEIGHTINGSMENU_H

#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/programmeterdefines.h"
#include "menu/loudnessbasemenu.h"

#include <memory>
#include <vector>

// The loudness weight of each channel of an audio group's loudness type,
// three fields to a row; only the Custom standard lets them change. The page
// edits copies made from the type at every build and writes them back on
// Back or Save of this page.
class LoudnessChannelWeightingsMenu : public LoudnessBaseMenu
{
public:
    explicit LoudnessChannelWeightingsMenu(AudioGroup *group);
    ~LoudnessChannelWeightingsMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool onBack() override;
    bool onSave() override;

    void writeBack();
    void deleteAttributes();

    // The working copy of one channel's weight: a choice for the LFE
    // channel, a number for the others.
    struct WorkingWeight
    {
        std::unique_ptr<EnumAttribute<LFEWeightingLevel>> lfe;
        std::unique_ptr<NumericAttribute<float>> number;
    };
    std::vector<WorkingWeight> m_attributes;
};

#endif
