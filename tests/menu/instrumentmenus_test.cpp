// The instrument pages, opened as a person would: the measuring screen's
// control bar, "Edit\nInstrument" on the focused instrument, touches on the
// fields, Save or Cancel; then the preset file and the reloaded instruments.
#include "instrumentmenufixture.h"

#include "instrument/programmeterinstrument.h"

namespace {

using Texts = std::vector<std::string>;

class ProgramMeterMenuTest : public InstrumentMenuFixture
{
protected:
    void SetUp() override
    {
        InstrumentMenuFixture::SetUp();
        m_group = addAudioGroup("digital", "stereo", "EBU", {"ProgramMeterInstrument"});
        storePreset();
    }
    ProgramMeterInstrument *meter() { return instrument<ProgramMeterInstrument>(groupName(), "ProgramMeterInstrument"); }
    QString groupName() const { return m_groupName; }
    void open()
    {
        m_groupName = m_group->name.getValue();
        editInstrument(m_groupName, "ProgramMeterInstrument");
    }

    AudioGroup *m_group = nullptr;
    QString m_groupName;
};

} // namespace

TEST_F(ProgramMeterMenuTest, Explore)
{
    open();
    EXPECT_EQ(title(), "PPM");
    for (auto &t : mainList())
        std::cout << "[" << t << "]\n";
    std::cout << tree();
}
