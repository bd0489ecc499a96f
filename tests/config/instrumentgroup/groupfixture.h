#ifndef TESTS_CONFIG_INSTRUMENTGROUP_GROUPFIXTURE_H
#define TESTS_CONFIG_INSTRUMENTGROUP_GROUPFIXTURE_H

#include "support/hardwarefixture.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/audiogroupdefines.h"
#include "config/instrumentgroup/audiogrouploudnesshost.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnesstypechannelweightings.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "datamodel/colorpalettes.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/enumitems.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "groupworld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The standard mainboard's board controller with its domains ("digital": six
// AES3 inputs, "analog": two, "digital SPDIF": two digital), the real channel
// modes, loudness types (with the group and weightings answers start-up
// installs) and processor controller, the group world's
// instruments, the palettes start-up installs and the shared item lists
// built once. Groups a test hands to the preset manager go with the test.
class GroupFixture : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        if (HasFatalFailure())
            return;
        static const bool built =
            (initAudioGroupDefines(), initLoudnessTypeDefines(), initSplLoudnessTypeDefines(), true);
        (void)built;
        openBoard(0);
        boardControllerInstance.clear();
        captureStdout([] { boardControllerInstance.init(); });
        ColorPalettes::install(&ConfigManager::palettes());
        LoudnessTypeHost::install(&m_loudnessHost);
        LoudnessTypeWeightings::install(&m_weightings);
    }
    void TearDown() override
    {
        configManager.deleteInstrumentGroups();
        captureStdout([] { dspControllerInstance().startConfig(); });
        LoudnessTypeHost::install(nullptr);
        LoudnessTypeWeightings::install(nullptr);
        ColorPalettes::install(nullptr);
        boardControllerInstance.clear();
        EXPECT_EQ(world.liveInstruments, 0) << "an instrument was lost";
        HardwareFixture::TearDown();
    }

    static Domain *domain(const QString &name) { return boardControllerInstance.getDomainByName(name); }
    static ChannelMode *mode(const QString &name) { return channelModeRegistry().getChannelModeByName(name); }

    // A group with a mode and domain, and an SPL type set as the menus do.
    std::unique_ptr<AudioGroup> makeAudioGroup(const QString &modeName, const QString &domainName)
    {
        std::unique_ptr<AudioGroup> group(new AudioGroup);
        group->setDomain(domain(domainName));
        group->setChannelMode(mode(modeName));
        group->setLoudnessType(new SplLoudnessType(group.get()));
        return group;
    }

    static QByteArray text(InstrumentGroup &group)
    {
        std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot(group.getTypeName()));
        group.save(root.get());
        return configXmlText(root.get());
    }

    static std::unique_ptr<ConfigXmlNode> parse(const QByteArray &text)
    {
        return std::unique_ptr<ConfigXmlNode>(parseConfigXml(text));
    }

    static QString capturedOutput(const std::function<void()> &work)
    {
        testing::internal::CaptureStdout();
        work();
        return QString::fromStdString(testing::internal::GetCapturedStdout());
    }

    GroupWorld world;

private:
    AudioGroupLoudnessHost m_loudnessHost;
    LoudnessTypeChannelWeightings m_weightings;
};

#endif // TESTS_CONFIG_INSTRUMENTGROUP_GROUPFIXTURE_H
