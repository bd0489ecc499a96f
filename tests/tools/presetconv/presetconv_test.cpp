#include "platform/systempath.h"
#include "support/filetext.h"
#include "support/linkchain.h"
#include "support/programrun.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char argumentMessage[] = "Anzahl der Argumente stimmt nicht! Erwartet: 3 (devicer, kv5, rea_only)\n";
const char openMessage[] = "Dateien konnten nicht gefunden werden. Bitte Pfadangaben uerberpruefen!\n";

const char targetText[] =
    "<Config><Both>1</Both><TargetOnly>t</TargetOnly><Empty/>"
    "<Group><Leaf>a</Leaf><Deep><Value>d</Value></Deep></Group></Config>";
const char modelText[] =
    "<Config><Both>2</Both><ModelOnly>m</ModelOnly><ModelEmpty></ModelEmpty><Empty>e</Empty>"
    "<Group><Leaf>b</Leaf><New>n</New><Deep>flat</Deep></Group></Config>";
// The target's group, untouched, in the writer's layout.
const std::string groupRewritten =
    "\t<Group>\n"
    "\t\t<Leaf>a</Leaf>\n"
    "\t\t<Deep>\n"
    "\t\t\t<Value>d</Value>\n"
    "\t\t</Deep>\n"
    "\t</Group>\n";
// The target unchanged in content, in the writer's layout.
const std::string targetRewritten =
    "<Config>\n"
    "\t<Both>1</Both>\n"
    "\t<TargetOnly>t</TargetOnly>\n"
    "\t<Empty></Empty>\n"
    + groupRewritten + "</Config>\n";

// presetconv run on three files of a fresh folder.
class PresetconvTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeFile(target(), targetText);
        writeFile(model(), modelText);
    }
    std::string target() const { return m_folder.path("target.xml"); }
    std::string model() const { return m_folder.path("model.xml"); }
    std::string keys() const { return m_folder.path("keys.txt"); }
    ProgramResult convert(const std::string &keyList)
    {
        writeFile(keys(), keyList);
        return runProgram(TOOL_PROGRAM, {target(), model(), keys()});
    }
    std::set<std::string> folderEntries() const
    {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(m_folder.dir()))
            names.insert(entry.path().filename().string());
        return names;
    }
    void expectSuccess(const ProgramResult &result)
    {
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
    }

    TempFolder m_folder;
};

TEST_F(PresetconvTest, EachKindOfKey)
{
    expectSuccess(convert("Both\nTargetOnly\nModelOnly\nModelEmpty\nNeither\nGroup/Leaf\nGroup/New\n"));
    EXPECT_EQ(readFile(target()),
              "<Config>\n"
              "\t<Both>2</Both>\n"            // in both: the model's text
              "\t<TargetOnly></TargetOnly>\n" // in the target only: blanked
              "\t<Empty></Empty>\n"
              "\t<Group>\n"
              "\t\t<Leaf>b</Leaf>\n"
              "\t\t<Deep>\n"
              "\t\t\t<Value>d</Value>\n"
              "\t\t</Deep>\n"
              "\t</Group>\n"
              "\t<ModelOnly>m</ModelOnly>\n"  // in the model only: appended
              "\t<Group/New>n</Group/New>\n"  // ... named with the whole key
              "</Config>\n");
    // Only the three files: the temporary file was renamed over the target.
    EXPECT_EQ(folderEntries(), (std::set<std::string>{"target.xml", "model.xml", "keys.txt"}));
}

TEST_F(PresetconvTest, RepeatedKeysAppendOnceWithoutSlashAndAgainWithIt)
{
    expectSuccess(convert("ModelOnly\nGroup/New\nModelOnly\nGroup/New\n"));
    const std::string text = readFile(target());
    const std::string tail = "\t<ModelOnly>m</ModelOnly>\n"
                             "\t<Group/New>n</Group/New>\n"
                             "\t<Group/New>n</Group/New>\n"
                             "</Config>\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(PresetconvTest, KeyListEndsAtTheFirstEmptyLineAndKeepsBlanks)
{
    const char *const lists[] = {
        "",                       // no keys
        "\nBoth\n",               // an empty first line
        "Both \n TargetOnly\n",   // blanks are part of the names
        "Neither\n\nBoth\nModelOnly\n",
    };
    for (const char *list : lists) {
        SCOPED_TRACE(list);
        writeFile(target(), targetText);
        expectSuccess(convert(list));
        EXPECT_EQ(readFile(target()), targetRewritten);
    }
}

TEST_F(PresetconvTest, LineEndingsAreRemovedByTheReader)
{
    expectSuccess(convert("Both\r\nGroup/Leaf"));
    const std::string text = readFile(target());
    EXPECT_NE(text.find("\t<Both>2</Both>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\t<Leaf>b</Leaf>\n"), std::string::npos) << text;
}

TEST_F(PresetconvTest, ElementsWithoutTextTakeTheModelValueAsText)
{
    // An empty element gets the model's value as its text and is not
    // appended again; an element that holds elements is left as it is, and
    // the model's value is appended under the key's name.
    expectSuccess(convert("Empty\nGroup/Deep\n"));
    EXPECT_EQ(readFile(target()),
              "<Config>\n"
              "\t<Both>1</Both>\n"
              "\t<TargetOnly>t</TargetOnly>\n"
              "\t<Empty>e</Empty>\n"
                  + groupRewritten
                  + "\t<Group/Deep>flat</Group/Deep>\n"
                    "</Config>\n");
}

TEST_F(PresetconvTest, WrongArgumentCountChangesNothing)
{
    writeFile(keys(), "Both\n");
    const std::vector<std::vector<std::string>> calls = {
        {}, {target(), model()}, {target(), model(), keys(), keys()}};
    for (const auto &args : calls) {
        const ProgramResult result = runProgram(TOOL_PROGRAM, args);
        EXPECT_EQ(result.err, argumentMessage);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.status, 255);
        EXPECT_EQ(readFile(target()), targetText);
    }
}

TEST_F(PresetconvTest, UnreadableFilesChangeNothing)
{
    writeFile(keys(), "Both\n");
    const std::string missing = m_folder.path("missing.xml");
    const std::vector<std::vector<std::string>> calls = {
        {missing, model(), keys()}, {target(), missing, keys()}, {target(), model(), missing}};
    for (const auto &args : calls) {
        const ProgramResult result = runProgram(TOOL_PROGRAM, args);
        EXPECT_EQ(result.err, openMessage);
        EXPECT_EQ(result.status, 255);
        EXPECT_EQ(readFile(target()), targetText);
    }
}

TEST_F(PresetconvTest, FileWithoutRootElementIsReportedAndNothingWritten)
{
    struct Case
    {
        bool inTarget;
        const char *text;
    };
    const Case cases[] = {{true, ""}, {true, "just text"}, {false, ""}, {false, "no tags"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(target(), c.inTarget ? c.text : targetText);
        writeFile(model(), c.inTarget ? modelText : c.text);
        const std::string before = readFile(target());
        const ProgramResult result = convert("Both\nModelOnly\n");
        EXPECT_EQ(result.err, "Kein XML-Wurzelelement gefunden: " + (c.inTarget ? target() : model()) + "\n");
        EXPECT_EQ(result.status, 255);
        EXPECT_EQ(readFile(target()), before);
    }
}

// Only regular files are read, as the meter reads its settings: a FIFO (which
// would hold the open for good while no one writes to it) or a folder in any
// of the three places is refused at once, and nothing is written.
TEST_F(PresetconvTest, OnlyRegularFilesAreReadAndAFifoIsRefusedAtOnce)
{
    writeFile(keys(), "Both\n");
    const std::string fifo = m_folder.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = m_folder.path("folder");
    std::filesystem::create_directory(folder);
    const std::vector<std::vector<std::string>> calls = {
        {fifo, model(), keys()}, {target(), fifo, keys()}, {target(), model(), fifo},
        {folder, model(), keys()}, {target(), model(), folder}};
    for (const auto &args : calls) {
        std::vector<std::string> bounded = {"30", TOOL_PROGRAM};
        bounded.insert(bounded.end(), args.begin(), args.end());
        // A program that waits is ended by timeout with status 124.
        const ProgramResult result = runProgram("/usr/bin/timeout", bounded);
        EXPECT_EQ(result.err, openMessage);
        EXPECT_EQ(result.status, 255);
        EXPECT_EQ(readFile(target()), targetText);
    }
    EXPECT_EQ(folderEntries(), (std::set<std::string>{"fifo", "folder", "keys.txt", "model.xml", "target.xml"}));
}

TEST_F(PresetconvTest, TargetThatCannotBeWrittenStaysWhole)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    writeFile(keys(), "Both\n");
    ASSERT_EQ(chmod(m_folder.dir().c_str(), 0555), 0);
    const ProgramResult result = runProgram(TOOL_PROGRAM, {target(), model(), keys()});
    chmod(m_folder.dir().c_str(), 0755);
    EXPECT_EQ(result.err, "warning: \"" + target()
                              + "\" not written (open: Permission denied): the file stays as it was\n"
                                "Datei konnte nicht geschrieben werden: "
                              + target() + "\n");
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(readFile(target()), targetText);
}

// presetconv on the simulated board: its absolute paths are the board's,
// as every program's are; relative paths stay relative to the working folder.
// The unit's own build has no board: these tests skip themselves there.
class PresetconvBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("INSTRUMENTS_SIMBOARD", m_board.dir().c_str(), 1);
        const bool simulated = SystemPath::isSimulated();
        unsetenv("INSTRUMENTS_SIMBOARD");
        if (!simulated)
            GTEST_SKIP() << "built without the simulated board";
    }

    // The three files in `folder`, the keys forcing Both.
    static void writeFiles(const TempFolder &folder, const std::string &sub)
    {
        writeFile(folder.path(sub + "target.xml"), targetText);
        writeFile(folder.path(sub + "model.xml"), modelText);
        writeFile(folder.path(sub + "keys.txt"), "Both\n");
    }
    static bool converted(const TempFolder &folder, const std::string &sub)
    {
        return readFile(folder.path(sub + "target.xml")).find("\t<Both>2</Both>\n") != std::string::npos;
    }

    TempFolder m_board;
    TempFolder m_work;
};

TEST_F(PresetconvBoardTest, AbsolutePathsAreTheBoardsAndRelativeOnesTheWorkingFolders)
{
    writeFiles(m_board, "presets/");
    writeFiles(m_work, "");
    const ProgramResult absolute = runProgram(
        TOOL_PROGRAM, {"/presets/target.xml", "/presets/model.xml", "/presets/keys.txt"}, m_board.dir());
    EXPECT_EQ(absolute.err, "");
    EXPECT_EQ(absolute.status, 0);
    EXPECT_TRUE(converted(m_board, "presets/"));
    EXPECT_FALSE(converted(m_work, ""));

    writeFiles(m_board, "");
    const ProgramResult relative =
        runProgram(TOOL_PROGRAM, {"target.xml", "model.xml", "keys.txt"}, m_board.dir(), m_work.dir());
    EXPECT_EQ(relative.err, "");
    EXPECT_EQ(relative.status, 0);
    EXPECT_TRUE(converted(m_work, ""));
    EXPECT_FALSE(converted(m_board, ""));
}

TEST_F(PresetconvBoardTest, FilesBehindTooManyLinksAreNotOpened)
{
    writeFiles(m_board, "");
    writeFiles(m_work, "");
    makeLinkChain(m_board.path("far/target.xml"), 45, m_work.path("target.xml"));
    makeLinkChain(m_board.path("loop/target.xml"), 2, "target.xml");
    for (const char *target : {"/far/target.xml", "/loop/target.xml"}) {
        const ProgramResult result =
            runProgram(TOOL_PROGRAM, {target, "/model.xml", "/keys.txt"}, m_board.dir());
        EXPECT_EQ(result.err, openMessage) << target;
        EXPECT_EQ(result.status, 255);
    }
    EXPECT_EQ(readFile(m_work.path("target.xml")), targetText);
}

// A full disk (the board's knob) stops the write of the target, which stays
// as it was; the failed step is named and the run fails.
TEST_F(PresetconvBoardTest, ATargetOnAFullDiskStaysWhole)
{
    writeFile(m_board.path("board.conf"), "disk.fail=write\n");
    writeFiles(m_work, "");
    const ProgramResult result =
        runProgram(TOOL_PROGRAM, {"target.xml", "model.xml", "keys.txt"}, m_board.dir(), m_work.dir());
    EXPECT_EQ(result.err, "warning: \"target.xml\" not written (write: No space left on device): the file stays "
                          "as it was\nDatei konnte nicht geschrieben werden: target.xml\n");
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(readFile(m_work.path("target.xml")), targetText);
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(m_work.dir()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"keys.txt", "model.xml", "target.xml"}));
}

} // namespace
