/*
 * Checks the domains that group boards' inputs and outputs: channel names, channel counts, FPGA
 * source and destination numbers, receiver status and phase indexes, and the source domain and
 * index each output channel takes. Some tests build domains directly over board objects with no
 * controller involved. Others set mainboardType, call initBoardController and look the domains up
 * by name. The last tests save output routing into ConfigXmlNode trees and load it back, matching
 * entries to outputs by their position.
 */
#include "boardfixture.h"

#include "datamodel/configxmlnode.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/boardtypes.h"
#include "hardware/board/domainchannel.h"
#include "hardware/board/domains.h"
#include "hardware/mainboard.h"

#include <memory>

namespace {

class DomainTest : public BoardFixture
{
protected:
    // Shortcut to the shared controller's name lookup; callers that may meet a name missing on the
    // current mainboard check for nullptr themselves.
    Domain *domain(const char *name) { return boardControllerInstance.getDomainByName(name); }
};

// Monitoring and Aux In get no boards, yet still name their channels. The SDI names fit four
// channels per group: index 15 is group IV channel 4, index 36 is group X channel 1, and from
// index 40 (group 11) the group is written in digits.
TEST_F(DomainTest, ChannelNames)
{
    DigitalAes6Board aesBoard(0);
    Kv5Sdi3gInBoard sdiBoard(0);
    AnalogIn2Board analogBoard(0);
    DigitalDomain aes({&aesBoard});
    SdiDomain sdi({&sdiBoard});
    AnalogDomain analog({&analogBoard});
    DigitalSpdifDomain spdif({&aesBoard});
    MonitoringDomain monitoring({});
    AuxInDomain auxIn({});
    EXPECT_EQ(aes.getInputChannelNames(),
              QStringList({"1a", "1b", "2a", "2b", "3a", "3b"}));
    EXPECT_EQ(aes.getLongChannelName(5), "AES 3b");
    EXPECT_EQ(aes.getDisplayName(), "AES");
    EXPECT_EQ(spdif.getLongChannelName(1), "SPDIF 1b");
    EXPECT_EQ(sdi.getChannelName(15), "IV-4");
    EXPECT_EQ(sdi.getLongChannelName(15), "SDI IV-4");
    EXPECT_EQ(sdi.getChannelName(36), "X-1");
    EXPECT_EQ(sdi.getChannelName(40), "11-1");
    EXPECT_EQ(analog.getChannelName(0), "1");
    EXPECT_EQ(analog.getLongChannelName(0), "Analog 1");
    EXPECT_EQ(auxIn.getChannelName(0), "Aux In");
    EXPECT_EQ(auxIn.getLongChannelName(0), "Aux In");
    EXPECT_EQ(monitoring.getChannelName(0), "L");
    EXPECT_EQ(monitoring.getLongChannelName(1), "R");
    EXPECT_EQ(analog.getInputChannelLongNames(), QStringList({"Analog 1", "Analog 2"}));
    // The analog input board adds no outputs, so the output name list is empty, not null-like.
    EXPECT_TRUE(analog.getOutputChannelNames().isEmpty());
}

// One table covers both mainboard types; the probed values are taken at input 1 and output 1 of
// each domain.
TEST_F(DomainTest, ResultingNumbersOfBothSets)
{
    struct Case {
        int mainboard;
        const char *domain;
        int inputs;
        int outputs;
        int source1;     // FPGA source of input 1 (input 0 when there is one input)
        int destination1; // FPGA destination of output 1
        int receiver1;   // receiver-status index of input 1
    };
    const Case cases[] = {
        {7, "sdi", 16, 0, 33, -1, 17},
        {7, "digital", 0, 16, 255, 17, -1},
        {7, "analog", 0, 2, 255, 33, -1},
        {7, "monitoring", 2, 0, 90, -1, 25},
        {7, "AuxIn", 1, 0, 0, -1, -1},
        {0, "analog", 2, 0, 7, -1, 1},
        {0, "digital SPDIF", 2, 0, 1, -1, 1},
        {0, "digital", 6, 0, 1, -1, 1},
    };
    // Each pass rebuilds the controller for that mainboard type, so the looked-up domains are the
    // ones built for that type.
    for (int mainboard : {7, 0}) {
        boardControllerInstance.clear();
        boardControllerInstance.clear();
        mainboardType = mainboard;
        initBoardController();
        for (const Case &c : cases) {
            if (c.mainboard != mainboard)
                continue;
            const Domain *d = domain(c.domain);
            ASSERT_NE(d, nullptr) << c.domain;
            // Aux In has one input, so input 1 would be past its end; single-input domains are
            // probed at input 0 instead.
            const int input = c.inputs == 1 ? 0 : 1;
            EXPECT_EQ(d->getInputChannelCount(), c.inputs) << c.domain;
            EXPECT_EQ(d->getOutputChannelCount(), c.outputs) << c.domain;
            // A domain without inputs reports 255 as its FPGA source, and one without outputs
            // reports -1 as its destination, e.g. digital on mainboard 7 has 0 inputs and gets
            // 255.
            EXPECT_EQ(d->getFpgaInput(input), c.source1) << c.domain;
            EXPECT_EQ(d->getFpgaOutput(1), c.destination1) << c.domain;
            EXPECT_EQ(d->getHwStatusIndex(input), c.receiver1) << c.domain;
            // Status index is the receiver index times 32 and phase index its half: SDI input 1 on
            // mainboard 7 has receiver 17, status 544 and phase 8.
            EXPECT_EQ(d->getStatusIndex(input), c.receiver1 * 32) << c.domain;
            EXPECT_EQ(d->getPhaseIndex(input), c.receiver1 / 2) << c.domain;
        }
    }
    // Beyond the domain.
    EXPECT_EQ(domain("digital")->getFpgaInput(6), 255);
    // After the loop the controller holds mainboard 0, where digital has 6 inputs and no outputs,
    // so input 6 gives 255 and output 0 gives -1.
    EXPECT_EQ(domain("digital")->getFpgaOutput(0), -1);
}

TEST_F(DomainTest, SdiStatusIndexesAndPhasePairs)
{
    Kv5Sdi3gInBoard board(0);
    SdiDomain sdi({&board});
    EXPECT_EQ(sdi.getHwStatusIndex(0), 16);
    // Receiver indexes start at 16 for this board, so input 15 has receiver 31 and status 31 * 32
    // = 992.
    EXPECT_EQ(sdi.getStatusIndex(15), 31 * 32);
    EXPECT_EQ(sdi.getPhaseIndex(15), 8);
    EXPECT_EQ(sdi.getPhaseIndex(16), 9);
}

// Two boards in one domain number their channels one after the other: inputs 4 to 7 belong to the
// second board, whose slot 2 shifts its FPGA numbers.
TEST_F(DomainTest, ChannelsWalkTheBoardsOfADomain)
{
    mainboardType = 7;
    AnalogInDigitalIoBoard first(0); // 4 digital in, 4 digital out
    XlrBoard second(2);              // 4 digital in, 4 digital out
    DigitalDomain mixed({&first, &second});
    mixed.initOutputChannels();
    std::vector<int> indexes;
    for (int i = 0; i < 8; ++i)
        indexes.push_back(mixed.getOutputSourceIndex(i));
    // Each output starts with its matching input index, across both boards.
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(mixed.getFpgaInput(1), 1 + 2 * 8) << "first board, slot 0";
    EXPECT_EQ(mixed.getFpgaInput(5), 1 + 4 * 8) << "second board, slot 2";
    EXPECT_EQ(mixed.getHwStatusIndex(5), 1 + 2 * 8);
    // Input 8 is past both boards' 8 inputs: no receiver (-1) and FPGA source 255.
    EXPECT_EQ(mixed.getHwStatusIndex(8), -1);
    EXPECT_EQ(mixed.getFpgaInput(8), 255);

    // A domain without inputs has no source for its outputs: each keeps its own domain with index
    // -1.
    Kv5SdiAnalogOutBoard outBoard(2);
    AnalogDomain noInputs({&outBoard});
    noInputs.initOutputChannels();
    EXPECT_EQ(noInputs.getOutputSourceDomain(0), &noInputs);
    EXPECT_EQ(noInputs.getOutputSourceIndex(0), -1);
    EXPECT_EQ(noInputs.getOutputSourceIndex(1), -1);
}

// A domain over a board with 2 inputs and 5 outputs.
class TwoInFiveOutBoard : public Board
{
public:
    TwoInFiveOutBoard() : Board(0) {}
    QString getName() const override { return "test"; }
    int getAnalogInputCount() const override { return 2; }
    int getDigitalInputCount() const override { return 0; }
    int getAnalogOutputCount() const override { return 5; }
    int getDigitalOutputCount() const override { return 0; }
};

// Five outputs over two inputs take the inputs in turn, output i getting input i mod 2.
TEST_F(DomainTest, FiveOutputsOverTwoInputs)
{
    TwoInFiveOutBoard board;
    AnalogDomain domain({&board});
    domain.initOutputChannels();
    std::vector<int> indexes;
    for (int i = 0; i < 5; ++i)
        indexes.push_back(domain.getOutputSourceIndex(i));
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 0, 1, 0}));
    // Outputs 5 and -1 are outside the five, so no channel and no source domain.
    EXPECT_EQ(domain.getOutputChannel(5), nullptr);
    EXPECT_EQ(domain.getOutputChannel(-1), nullptr);
    EXPECT_EQ(domain.getOutputSourceDomain(5), nullptr);
    EXPECT_EQ(domain.getOutputSourceIndex(5), 0);
}

// On mainboard 7 the digital outputs take the sdi inputs, 16 of them (0 to 15).
TEST_F(DomainTest, SetInputDomainIndexChecksTheSourceDomainsInputs)
{
    mainboardType = 7;
    initBoardController();
    Domain *aes = domain("digital");
    // Index 16 is past the sdi inputs: refused silently, the output keeps index 3.
    std::string out = captureStdout([aes] { aes->setInputDomainIndex(3, 16); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(aes->getOutputSourceIndex(3), 3);
    out = captureStdout([aes] { aes->setInputDomainIndex(3, 15); });
    // A valid index is applied and printed.
    EXPECT_EQ(out, "setInputDomainIndex: channel: 3, domainIndex: 15\n");
    EXPECT_EQ(aes->getOutputSourceIndex(3), 15);
    captureStdout([aes] { aes->setInputDomainIndex(3, -1); });
    // -1 is accepted and clears the source.
    EXPECT_EQ(aes->getOutputSourceIndex(3), -1);
    // Channel 16 is past the 16 outputs: nothing is printed.
    out = captureStdout([aes] { aes->setInputDomainIndex(16, 0); });
    EXPECT_EQ(out, "");

    // Choosing another source domain starts at its input 0.
    DomainChannel *channel = aes->getOutputChannel(2, domain("monitoring"));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->sourceDomain, domain("monitoring"));
    EXPECT_EQ(channel->sourceIndex, 0);
    // The new source is monitoring with inputs 0 and 1, so index 2 is refused even though sdi
    // would take it.
    out = captureStdout([aes] { aes->setInputDomainIndex(2, 2); });
    EXPECT_EQ(out, "") << "monitoring has two inputs";
}

// The saved counts of sdi are 16 inputs and 0 outputs.
TEST_F(DomainTest, ChannelCountsInPresets)
{
    mainboardType = 7;
    initBoardController();
    const Domain *sdi = domain("sdi");
    std::unique_ptr<ConfigXmlNode> saved(ConfigXmlNode::createRoot("sdi"));
    sdi->saveChannelCounts(saved.get());
    EXPECT_EQ(saved->getInt("InputChannelCount", -1), 16);
    EXPECT_EQ(saved->getInt("OutputChannelCount", -1), 0);

    struct Case { const char *inputs; const char *outputs; bool compatible; };
    // More inputs than saved, or any output, is incompatible; fewer inputs or missing values are
    // accepted.
    const Case cases[] = {{"16", "0", true}, {"17", "0", false}, {"15", nullptr, true},
                          {nullptr, nullptr, true}, {"0", "1", false}};
    for (const Case &c : cases) {
        std::unique_ptr<ConfigXmlNode> node(ConfigXmlNode::createRoot("sdi"));
        if (c.inputs)
            node->addValue("InputChannelCount", c.inputs);
        if (c.outputs)
            node->addValue("OutputChannelCount", c.outputs);
        EXPECT_EQ(sdi->isCompatible(node.get()), c.compatible)
            << (c.inputs ? c.inputs : "-") << " " << (c.outputs ? c.outputs : "-");
    }
}

// On mainboard 7 the routing holds one child per domain, five in all, in the controller's order.
TEST_F(DomainTest, OutputRoutingSavesAndLoadsByPosition)
{
    mainboardType = 7;
    initBoardController();
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("Config"));
    boardControllerInstance.saveOutputRouting(root.get());
    const ConfigXmlNode *routing = root->findChild("OutputRouting");
    ASSERT_NE(routing, nullptr);
    // Child 0 is sdi, which has no outputs and so no channel entries.
    ASSERT_EQ(routing->children.size(), 5u);
    EXPECT_EQ(routing->children[1]->content, "digital");
    ASSERT_EQ(routing->children[1]->children.size(), 16u);
    EXPECT_EQ(routing->children[1]->children[4]->getString("Name"), "sdi");
    EXPECT_EQ(routing->children[1]->children[4]->getInt("Index", -9), 4);
    EXPECT_EQ(routing->children[2]->children[1]->getString("Name"), "analog");
    EXPECT_EQ(routing->children[2]->children[1]->getInt("Index", -9), -1);
    EXPECT_TRUE(routing->children[0]->children.empty());

    // Change the sources, then load the saved routing back over them.
    Domain *aes = domain("digital");
    Domain *analog = domain("analog");
    aes->getOutputChannel(0, domain("monitoring"));
    captureStdout([aes] { aes->setInputDomainIndex(0, 1); });
    analog->getOutputChannel(1, domain("sdi"));
    // Loading matches entries to outputs by position, so every changed source is restored.
    boardControllerInstance.loadOutputRouting(root.get());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(aes->getOutputSourceDomain(i), domain("sdi"));
        EXPECT_EQ(aes->getOutputSourceIndex(i), i);
    }
    EXPECT_EQ(analog->getOutputSourceDomain(1), analog);
    EXPECT_EQ(analog->getOutputSourceIndex(1), -1);
}

// Loading keeps going over entries it cannot use.
TEST_F(DomainTest, OutputRoutingWithUnknownNamesOrMissingPartsKeepsSources)
{
    mainboardType = 7;
    initBoardController();
    Domain *aes = domain("digital");
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("Config"));
    // Without an OutputRouting child nothing changes.
    boardControllerInstance.loadOutputRouting(root.get()); // no OutputRouting: nothing
    ConfigXmlNode *routing = root->addChild("OutputRouting");
    ConfigXmlNode *digital = routing->addChild("digital");
    ConfigXmlNode *first = digital->addChild("DomainChannel");
    first->addValue("Name", "digital SPDIF"); // no such domain on this mainboard
    first->addInt("Index", 1);
    ConfigXmlNode *second = digital->addChild("AnyName"); // names are not compared
    second->addValue("Name", "monitoring");
    ConfigXmlNode *third = digital->addChild("DomainChannel");
    third->addValue("Name", "analog");                   // no Index: 0
    // Entries 4 to 23 go to outputs 3 onward: the first 13 fill outputs 3 to 15 and the other 7
    // have no output.
    for (int i = 0; i < 20; ++i) {
        ConfigXmlNode *extra = digital->addChild("DomainChannel"); // beyond the 16 outputs
        extra->addValue("Name", "sdi");
        extra->addInt("Index", 99);
    }
    boardControllerInstance.loadOutputRouting(root.get());
    EXPECT_EQ(aes->getOutputSourceDomain(0), domain("sdi"));
    // The unknown name left output 0 on its default source, sdi input 0.
    EXPECT_EQ(aes->getOutputSourceIndex(0), 0);
    EXPECT_EQ(aes->getOutputSourceDomain(1), domain("monitoring"));
    EXPECT_EQ(aes->getOutputSourceIndex(1), 0);
    EXPECT_EQ(aes->getOutputSourceDomain(2), domain("analog"));
    EXPECT_EQ(aes->getOutputSourceIndex(2), 0);
    EXPECT_EQ(aes->getOutputSourceIndex(3), 99) << "the loaded index is not checked";
}

} // namespace
