// The meter's own web page, in headless Chromium on the running meter of an
// assembled device folder: a person chooses a file in its upload form and
// sends it; the page shows what the meter answered, the line that says why
// a preset was refused among it. The picture of the page is left in the
// build folder (webpage-upload.png) to be looked at.
#include "assembleddevicefixture.h"
#include "webclientrequest.h"

#include <QJsonArray>

#include <unistd.h>

namespace {

const std::string UploadedExamples = TEST_SOURCE_DIR "/examples/presets/";

class WebPageUpload : public AssembledDeviceFixture
{
};

TEST_F(WebPageUpload, TheFormSendsTheChosenFileAndShowsTheAnswer)
{
    if (access("/usr/bin/chromium", X_OK) != 0 || access("/usr/bin/chromedriver", X_OK) != 0)
        GTEST_SKIP() << "no /usr/bin/chromium or /usr/bin/chromedriver (Debian packages chromium, "
                        "chromium-driver): the browser test is skipped";
    auto meter = start(false);
    ASSERT_TRUE(meter->waitForOutput("Initialization finished.", startSeconds)) << meter->output();
    ASSERT_TRUE(waitFor([this] { return accepts(m_port); })) << meter->output();

    // The portrait unit takes the portrait radar and refuses the landscape
    // one.
    const std::string url = "http://127.0.0.1:" + std::to_string(m_port) + "/";
    const ProgramResult browser =
        runProgram(PythonProgram, {BrowserClientScript, "/usr/bin/chromedriver", url, "1200", "900",
                                   TEST_BINARY_DIR "/webpage-upload.png", UploadedExamples + "portrait/radar.xml",
                                   UploadedExamples + "landscape/radar.xml"});
    ASSERT_EQ(browser.status, 0) << browser.err;
    const QJsonObject page = QJsonDocument::fromJson(QByteArray::fromStdString(browser.out)).object();
    EXPECT_EQ(page["uploads"].toArray(),
              (QJsonArray{"radar.xml: the meter took it.",
                          "radar.xml: not taken (422): refused: Differing screen rotation"}))
        << browser.out;
    const QByteArray reading = QByteArray::fromBase64(
        webClientRequest(m_port, {"get", "/AudioGroup/1/LoudnessSumInstrument/read"})["body"].toString().toLatin1());
    EXPECT_TRUE(reading.contains("<Name>Radar</Name>")) << reading.toStdString();
    EXPECT_TRUE(std::filesystem::exists(devicePath("configfs/kv5v/preset/RADAR.XML")));

    meter->write("q\n");
    EXPECT_EQ(meter->waitForExit(endSeconds), 0) << meter->output();
}

} // namespace
