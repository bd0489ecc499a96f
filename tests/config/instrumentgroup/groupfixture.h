#ifndef TESTS_CONFIG_INSTRUMENTGROUP_GROUPFIXTURE_H
#define TESTS_CONFIG_INSTRUMENTGROUP_GROUPFIXTURE_H

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/audiogroupdefines.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "datamodel/colorpalettes.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/enumitems.h"
#include "groupworld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A group world installed for each test with the palettes start-up
// installs, the shared item lists built once.
class GroupFixture : public testing::Test
{
protected:
    GroupFixture()
    {
        if (enumItems<MonitoringMode>().empty())
            initAudioGroupDefines();
        ColorPalettes::install(&ConfigManager::palettes());
    }
    ~GroupFixture() override
    {
        ColorPalettes::install(nullptr);
        EXPECT_EQ(world.liveInstruments, 0) << "an instrument was lost";
        EXPECT_EQ(world.liveLoudnessTypes, 0) << "a loudness type was lost";
    }

    // A group with a mode and domain, and an SPL type set as the menus do.
    std::unique_ptr<AudioGroup> makeAudioGroup(const QString &mode, const QString &domain)
    {
        std::unique_ptr<AudioGroup> group(new AudioGroup);
        group->setDomain(world.domain(domain));
        group->setChannelMode(world.mode(mode));
        group->setLoudnessType(world.createSplLoudnessType(group.get()));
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
};

#endif // TESTS_CONFIG_INSTRUMENTGROUP_GROUPFIXTURE_H
