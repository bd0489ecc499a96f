/*
 * Edits an audio group's downmix gain for each channel. show builds one float attribute of the
 * page's own for each channel, from the stored gain or the default, within -12 to +6 dB. Back and
 * Save write the values back into DownmixWeightings through the same bounding. The attributes are
 * rebuilt on every show and deleted by the destructor.
 */
#include "menu/downmixweightingsmenu.h"

#include "config/instrumentgroup/audiogroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/menumetrics.h"
#include "menubase/spacer.h"

#include <QCoreApplication>

namespace {

// The field range is -12 dB to +6 dB, stepped by 0.5 dB.
const float minimumGain = -12.0f;
const float maximumGain = 6.0f;
const float gainStep = 0.5f;

} // namespace

DownmixWeightingsMenu::DownmixWeightingsMenu(AudioGroup *group) : LoudnessBaseMenu(group) {}

DownmixWeightingsMenu::~DownmixWeightingsMenu()
{
    deleteAttributes();
}

QString DownmixWeightingsMenu::getTitle()
{
    return QCoreApplication::translate("DownmixWeightingsMenu", "Downmix Weighting");
}

QString DownmixWeightingsMenu::getHelpName()
{
    return QStringLiteral("DownmixWeightingsMenu");
}

void DownmixWeightingsMenu::deleteAttributes()
{
    // The open field may be one of the copies; it goes with them.
    for (const auto &attribute : m_attributes) {
        if (m_activeField == attribute.get())
            m_activeField = nullptr;
    }
    m_attributes.clear();
}

void DownmixWeightingsMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // The detail pane is emptied and given a new layout on every show.
    m_detailContent->removeAllChildren();
    m_detailContent->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    ::ChannelMode *mode = m_audioGroup->getChannelMode();
    // Without a loudness type or a channel mode there are no fields, only the spacer.
    if (getLoudnessType() && mode) {
        const std::vector<float> &gains = m_audioGroup->DownmixWeightings;
        const std::vector<float> defaults = m_audioGroup->getDefaultDownmixWeightings();
        const int channels = m_audioGroup->getChannelCount();
        // The old attributes go before the new ones are built, so attribute i is always channel i.
        deleteAttributes();
        for (int i = 0; i < channels; ++i) {
            if (i % compactFieldsPerRow == 0)
                newRow();
            // A channel with no default gets 0 dB.
            const float defaultGain = size_t(i) < defaults.size() ? defaults[size_t(i)] : 0.0f;
            // A list shorter than the channels shows the default and is
            // never written past its end.
            const float gain = size_t(i) < gains.size() ? gains[size_t(i)] : defaultGain;
            auto attribute = std::make_unique<NumericAttribute<float>>();
            // The stored gain is passed through boundedWeighting against the field's range before
            // it becomes the field's value.
            attribute->init(nullptr, QString(), QString::fromLatin1(mode->getLogicalChannelLabel(i)),
                            boundedWeighting(gain, minimumGain, maximumGain, true, defaultGain), minimumGain,
                            maximumGain, defaultGain, QStringLiteral("dB"));
            attribute->offAllowed = true;
            addCompactFieldRow(attribute.get(), gainStep, true);
            m_attributes.push_back(std::move(attribute));
        }
        padCompactFieldRow(channels);
    }
    new ExpandingSpacer(m_mainList);
    m_mainList->doLayout();
    m_mainList->repaint();
}

void DownmixWeightingsMenu::writeBack()
{
    std::vector<float> &gains = m_audioGroup->DownmixWeightings;
    // Stops at the shorter of the two lists. For example, six fields over two stored gains write
    // only gains 0 and 1.
    for (size_t i = 0; i < m_attributes.size() && i < gains.size(); ++i) {
        const NumericAttribute<float> &attribute = *m_attributes[i];
        gains[i] = boundedWeighting(attribute.value, minimumGain, maximumGain, true, attribute.defaultValue);
    }
}

// Back and Save both write back, and neither refuses to leave.
bool DownmixWeightingsMenu::onBack()
{
    writeBack();
    return true;
}

bool DownmixWeightingsMenu::onSave()
{
    writeBack();
    return true;
}
