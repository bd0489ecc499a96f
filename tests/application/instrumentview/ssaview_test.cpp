/*
 * Tests of the SSA view over an audio group whose channel mode changes per case. useMode()
 * rebuilds the group and instrument for a mode. feed() writes level, correlation, position and LFE
 * words straight into the data buffers of an SPL processor and a multichannel processor, then
 * hands both processors to the instrument. The tests check sizes, channel roles, filter
 * coefficients, colour roles and sign-and-magnitude sums, or scan pixels and compare pictures
 * drawn in every rotation with references. The group queries and the latest processor frame are
 * set in SetUp or feed() and reset in TearDown.
 */
#include "tests/instrumentview/viewfixture.h"

#include "application/initalldefines.h"
#include "config/channelmode/channelmode31.h"
#include "config/channelmode/channelmode50.h"
#include "config/channelmode/channelmode51.h"
#include "config/channelmode/channelmode71.h"
#include "config/channelmode/channelmode71dd.h"
#include "config/channelmode/channelmodestereo.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "dsp/mcdsp.h"
#include "dsp/spldsp.h"
#include "instrument/instrumentviewfactory.h"
#include "instrument/ssainstrument.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/ssaview.h"
#include "support/referenceimage.h"
#include "utility/dspvalueformat.h"
#include "view/fastfont.h"
#include "view/widgetpointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A level word of the loudness processor for a level in dB (bit 23 set at
// and above full scale).
int levelWord(float db)
{
    // Below 0 dB the magnitude is full scale times 10^(db/20), so -20 dB gives 838860. At or above
    // 0 dB, bit 23 is set and the magnitude uses -db, so 6 dB gives bit 23 plus about 4204261.
    return db >= 0.0f ? 0x800000 | int(8388607.0 * std::pow(10.0, -db / 20.0))
                      : int(8388607.0 * std::pow(10.0, db / 20.0));
}

class SsaViewTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        initAllDefines();
        // The format object is global, so it is initialised only if an earlier test hasn't done
        // so.
        if (!dspValueFormat.isInitialized())
            dspValueFormat.init();
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
        // The group answers its queries through this for the whole test; TearDown uninstalls it.
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        useMode(&m_fiveOne);
    }
    void TearDown() override
    {
        // The instrument is released before the group it points into.
        m_ssa.reset();
        m_group.reset();
        InstrumentGroupQueries::install(nullptr);
        Dsp::setLatestFrame(0);
        ViewFixture::TearDown();
    }
    void useMode(ChannelMode *mode)
    {
        // The old instrument goes before the group it refers to is replaced.
        m_ssa.reset();
        m_group = std::make_unique<AudioGroup>();
        m_group->setChannelMode(mode);
        // Each channel gets domain index equal to its position, 0 to n-1.
        for (int i = 0; i < mode->getChannelCount(); ++i)
            m_group->DomainIndices.push_back(i);
        m_ssa = std::make_unique<SsaInstrument>(m_group.get());
    }
    // Processors whose latest frame holds the analyser's words: levels per
    // channel, correlations, phantom-source lengths and LFE flags.
    void feed(const std::vector<float> &levelsDb, int correlation, int position, int lfeFlag)
    {
        // The processors are made once per test and reused by every later feed.
        if (!m_spl) {
            m_spl = std::make_unique<SplDsp>(0, 1);
            m_spl->initTasklist();
            m_mc = std::make_unique<McDsp>(0, 0);
            m_mc->initTasklist();
        }
        Dsp::setLatestFrame(0);
        // Command 8's block receives the signed level words and command 9's the linear magnitudes,
        // one per channel, each at that command's offset into the data buffer.
        int *num = m_spl->dataBuffer() + m_spl->command(8).offset;
        int *lin = m_spl->dataBuffer() + m_spl->command(9).offset;
        for (size_t i = 0; i < levelsDb.size(); ++i) {
            num[i] = levelWord(levelsDb[i]);
            // The linear word keeps only the low 23 bits, so a level above 0 dB loses its top
            // bits.
            lin[i] = int(8388607.0 * std::pow(10.0, levelsDb[i] / 20.0)) & 0x7FFFFF;
        }
        // Every slot of each block gets the same value, so all correlations, positions and LFE
        // flags agree.
        for (int i = 0; i < 18; ++i)
            (m_mc->dataBuffer() + m_mc->command(2).offset)[i] = correlation;
        for (int i = 0; i < 11; ++i)
            (m_mc->dataBuffer() + m_mc->command(3).offset)[i] = position;
        for (int i = 0; i < 8; ++i)
            (m_mc->dataBuffer() + m_mc->command(5).offset)[i] = lfeFlag;
        m_ssa->setSplDsp(m_spl.get(), 0);
        m_ssa->setMcDsp(m_mc.get(), 0);
    }

    ChannelModeStereo m_stereo;
    ChannelMode31 m_threeOne;
    ChannelMode50 m_fiveZero;
    ChannelMode51 m_fiveOne;
    ChannelMode71 m_sevenOne;
    ChannelMode71dd m_sevenOneDd;
    std::unique_ptr<AudioGroup> m_group;
    std::unique_ptr<SsaInstrument> m_ssa;
    std::unique_ptr<SplDsp> m_spl;
    std::unique_ptr<McDsp> m_mc;
};

TEST_F(SsaViewTest, SizesFollowTheCorrelatorsAndTheChannelMode)
{
    // 200 x 200: S = 70; without correlators 73.
    SsaView view(0, 0, 200, 200, m_ssa.get());
    view.repaint();
    EXPECT_EQ(view.size(), 70);
    EXPECT_EQ(view.lineWidth(), 1);
    EXPECT_EQ(view.spotDiameter(), 5);
    EXPECT_EQ(view.radiusOfDb(0.0f), 49);
    // After repaint recomputes it at the same 200 by 200 area, turning the correlators off grows
    // the size from 70 to 73.
    m_ssa->CorrelatorEnabled.setValue(false);
    view.repaint();
    EXPECT_EQ(view.size(), 73);
    SsaView large(0, 0, 300, 300, m_ssa.get());
    large.repaint();
    // A 300 by 300 view gets line width 2 and spot diameter 6, against 1 and 5 at 200.
    EXPECT_EQ(large.lineWidth(), 2);
    EXPECT_EQ(large.spotDiameter(), 6);
}

TEST_F(SsaViewTest, RolesAndPresenceByChannelMode)
{
    struct Case
    {
        ChannelMode *mode;
        int leftRear;
        int rightRear;
        int leftSide;
        bool rearPair;
        bool sideDirections;
        bool sidePairs;
    };
    // In 3.1 both rear roles fall on channel 3. Only 7.1dd has a left-side role and side-to-side
    // pairs, while 7.1 gets side directions without them.
    const Case cases[] = {
        {&m_stereo, -1, -1, -1, false, false, false}, {&m_threeOne, 3, 3, -1, false, false, false},
        {&m_fiveZero, 3, 4, -1, true, false, false},  {&m_fiveOne, 4, 5, -1, true, false, false},
        {&m_sevenOne, 4, 5, -1, true, true, false},
        {&m_sevenOneDd, 4, 5, 6, true, true, true},
    };
    for (const Case &c : cases) {
        useMode(c.mode);
        SsaView view(0, 0, 200, 200, m_ssa.get());
        view.repaint();
        const int type = c.mode->getType();
        EXPECT_EQ(view.roleChannel(SsaView::RoleLeftRear), c.leftRear) << type;
        EXPECT_EQ(view.roleChannel(SsaView::RoleRightRear), c.rightRear) << type;
        EXPECT_EQ(view.roleChannel(SsaView::RoleLeftSide), c.leftSide) << type;
        EXPECT_EQ(view.isPresent(SsaView::RearPair), c.rearPair) << type;
        EXPECT_EQ(view.isPresent(SsaView::LeftSideDirection), c.sideDirections) << type;
        EXPECT_EQ(view.isPresent(SsaView::SideToSidePair), c.sidePairs) << type;
        // The centre pair is present for mode types 3 and above.
        EXPECT_EQ(view.isPresent(SsaView::CentrePair), type >= 3) << type;
    }
}

TEST_F(SsaViewTest, FilterCoefficientsAndWordArithmetic)
{
    float c = 0.0f;
    float d = 0.0f;
    // Rates 0, 1 and 121 give exactly this pair, and 60 gives it within 1e-6. Here d is close to
    // -(1 - 2c): 1 - 2 × 0.010363825 = 0.97927235.
    for (int rate : {0, 1, 121}) {
        SsaView::lowPassCoefficients(rate, c, d);
        EXPECT_FLOAT_EQ(c, 0.010363825f) << rate;
        EXPECT_FLOAT_EQ(d, -0.97927237f) << rate;
    }
    SsaView::lowPassCoefficients(60, c, d);
    EXPECT_NEAR(c, 0.010363825f, 1e-6);
    EXPECT_NEAR(d, -0.97927237f, 1e-6);
    // Signed sums of sign-and-magnitude words; an overflow counts as 0.
    EXPECT_EQ(SsaView::combinedCentreWord(100, 200, 0), 300);
    // Here -100 plus 50 gives -50: sign bit set, magnitude 50.
    EXPECT_EQ(SsaView::combinedCentreWord(0x800000 | 100, 50, 0), 0x800000 | 50);
    // Three words of -100 come back as the sign bit with magnitude 0.
    EXPECT_EQ(SsaView::combinedCentreWord(0x800000 | 100, 0x800000 | 100, 0x800000 | 100),
              0x800000);

    SsaView view(0, 0, 200, 200, m_ssa.get());
    view.repaint();
    // The colour role steps at these counts: up to 6 gives role 9, 7 to 62 gives 10, 63 to 69
    // gives 11, and 70 gives 12.
    const struct { int n; int role; } colours[] = {{6, 9}, {7, 10}, {62, 10}, {63, 11}, {69, 11}, {70, 12}};
    for (const auto &colour : colours)
        EXPECT_EQ(view.psiColorRole(colour.n), colour.role) << colour.n;
}

TEST_F(SsaViewTest, LfePhaseWarningOnlyWhereTheModeHasAnLfe)
{
    // Pure red in RGB565: all five red bits set, green and blue zero.
    const uint16_t red = 0xF800;
    auto warned = [&](ChannelMode *mode, int flag) {
        useMode(mode);
        m_ssa->LfePhaseEnabled.setValue(true);
        // Eight levels at -30 dB cover every channel of the widest mode.
        feed(std::vector<float>(8, -30.0f), 0, 0, flag);
        clearPage(0);
        SsaView view(10, 10, 250, 250, m_ssa.get());
        view.repaint();
        view.paintDynamic();
        for (int y = 10; y < 260; ++y) {
            for (int x = 10; x < 260; ++x) {
                if (pixel(x, y) == red)
                    return true;
            }
        }
        return false;
    };
    // LFE flag 33 warns on 5.1 but 32 does not, and 5.0, having no LFE, shows no warning even with
    // 33.
    EXPECT_TRUE(warned(&m_fiveOne, 33));
    EXPECT_FALSE(warned(&m_fiveOne, 32));
    EXPECT_FALSE(warned(&m_fiveZero, 33));
}

TEST_F(SsaViewTest, FactoryMakesTheViewAndTheInstrumentTakesItAlong)
{
    // The instrument builds its view through the installed factory; the factory is uninstalled at
    // the end so later tests don't see it.
    InstrumentViewFactory::install(&instrumentViews);
    Widget *made = m_ssa->createView(10, 10, 200, 200);
    ASSERT_NE(dynamic_cast<SsaView *>(made), nullptr);
    WidgetPointer view(made);
    m_ssa.reset();
    // The pointer goes null because the view is destroyed along with the instrument that made it.
    EXPECT_FALSE(view);
    InstrumentViewFactory::install(nullptr);
}

TEST_F(SsaViewTest, Pictures)
{
    struct Case
    {
        ChannelMode *mode;
        bool fed;
        const char *name;
    };
    const Case cases[] = {
        {&m_fiveOne, false, "ssa-51-silent"},
        {&m_fiveOne, true, "ssa-51"},
        {&m_sevenOne, true, "ssa-71"},
        {&m_sevenOneDd, true, "ssa-71dd"},
    };
    for (const Case &c : cases) {
        useMode(c.mode);
        m_ssa->LfePhaseEnabled.setValue(true);
        // feed() runs inside the drawing so every rotation starts from the same processor words.
        const QImage first = pictureInEveryRotation(ConfigManager::getSM502SchemeColor(1), 272, 272, [&] {
            if (c.fed)
                feed({-10.0f, -14.0f, -12.0f, -40.0f, -18.0f, -20.0f, -22.0f, -24.0f}, 0x300000, 0x200000, 40);
            SsaView view(10, 10, 250, 250, m_ssa.get());
            // repaint comes first, as in the size test where the sizes are read only after it.
            view.repaint();
            view.paintUpdate();
            view.paintStaticBackground();
            view.paintDynamic();
            view.paintStaticForeground();
        }, c.name);
        EXPECT_TRUE(matchesReference(first, reference(c.name)));
    }
}

} // namespace
