// The shipped level-meter scales on the connected unit: a steady sine at the
// level where a standard puts a mark (or between two marks) stands there and
// gives the read-out the standard names, at every integration time the scale
// lists. The cases are the tables of docs/scales.md, so the page and the
// files cannot part.
#include "connectedunitfixture.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "datamodel/enumitems.h"
#include "dsp/outputdata.h"
#include "instrument/movingcoilinstrument.h"
#include "instrument/programmeterinstrument.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char *const docsPage = TEST_SOURCE_DIR "/docs/scales.md";
const char *const levelTableTitle = "### Marks and read-outs of the level meters";
const char *const timesTableTitle = "### Integration times of the level meters";
const char *const loudnessTableTitle = "### Marks and read-outs of the loudness meters";
// The analogue converter's full scale, in dBu.
const double converterFullScale = 24.0;

struct Reading
{
    std::string scale;
    std::string mark;
    double level;  // dBu on an analogue scale, dBFS on a digital one, LUFS on a loudness scale
    std::string unit;
    std::string readOut;
};

std::ostream &operator<<(std::ostream &out, const Reading &r)
{
    return out << r.scale << " " << r.mark << " at " << r.level << " " << r.unit;
}

// The cells of the rows of one of the page's tables, trimmed, without the
// heading and the rule below it.
std::vector<QStringList> documentedRows(const char *tableTitle)
{
    std::vector<QStringList> rows;
    QFile file(QString::fromLatin1(docsPage));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    bool inTable = false;
    bool heading = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String("#"))) {
            inTable = line == QLatin1String(tableTitle);
            heading = true;
        }
        if (!inTable || !line.startsWith(QLatin1Char('|')) || line.startsWith(QLatin1String("| ---")))
            continue;
        if (heading) {
            heading = false;
            continue;
        }
        QStringList cells = line.split(QLatin1Char('|'));
        cells = cells.mid(1, cells.size() - 2);
        for (QString &cell : cells)
            cell = cell.trimmed();
        rows.push_back(cells);
    }
    return rows;
}

// The page's row of a scale's integration times: | scale | times | default |.
QStringList documentedTimes(const std::string &scale)
{
    for (const QStringList &row : documentedRows(timesTableTitle)) {
        if (row.size() == 3 && row[0].toStdString() == scale)
            return row;
    }
    return {};
}

// The rows of one of the page's tables: | standard | scale | mark | level | read-out |.
std::vector<Reading> documentedReadings(const char *tableTitle)
{
    std::vector<Reading> readings;
    const QRegularExpression level(QStringLiteral("^([+-]?[0-9.]+) (dBu|dBFS|LUFS)$"));
    for (const QStringList &cells : documentedRows(tableTitle)) {
        if (cells.size() != 5)
            continue;
        const QRegularExpressionMatch m = level.match(cells[3]);
        if (!m.hasMatch())
            continue;
        readings.push_back({cells[1].toStdString(), cells[2].toStdString(), m.captured(1).toDouble(),
                            m.captured(2).toStdString(), cells[4].toStdString()});
    }
    return readings;
}

// The level a bar word stands for on the scale, between its breakpoints.
double barLevel(const MeterScale &scale, int word)
{
    const std::vector<ScaleSegment> &points = scale.getSegments();
    for (size_t k = 1; k < points.size(); ++k) {
        const ScaleSegment &a = points[k - 1];
        const ScaleSegment &b = points[k];
        if (word <= b.positionWord || k + 1 == points.size())
            return a.level + double(b.level - a.level) * (word - a.positionWord) / (b.positionWord - a.positionWord);
    }
    return points.empty() ? 0.0 : points.front().level;
}

// The breakpoint labelled `label`, or null.
const ScaleSegment *labelledMark(const MeterScale &scale, const std::string &label)
{
    const ScaleSegment *mark = nullptr;
    for (const ScaleSegment &segment : scale.getSegments()) {
        if (label == segment.label)
            mark = &segment;
    }
    return mark;
}

// The label of an integration time, as the menus and the page show it.
QString timeLabel(int value)
{
    for (const auto &item : enumItems<IntegrationTime>()) {
        if (int(item->getValue()) == value)
            return item->getLabel();
    }
    return QString::number(value);
}

// The number a label gives a mark, NaN for a label that is none.
double markNumber(const ScaleSegment &mark)
{
    bool ok = false;
    const double number = QByteArray(mark.label).toDouble(&ok);
    return ok ? number : NAN;
}

// The scale's level where a row puts its tone: at the mark it names, or, for
// "a to b", where its figure lies between marks a and b (in dB, as the scale
// runs between breakpoints). NaN when the scale has no such marks.
double levelOfPlace(const MeterScale &scale, const std::string &place, double figure)
{
    const size_t to = place.find(" to ");
    if (to == std::string::npos) {
        const ScaleSegment *mark = labelledMark(scale, place);
        return mark ? mark->level : NAN;
    }
    const ScaleSegment *a = labelledMark(scale, place.substr(0, to));
    const ScaleSegment *b = labelledMark(scale, place.substr(to + 4));
    if (!a || !b)
        return NAN;
    const double share = (figure - markNumber(*a)) / (markNumber(*b) - markNumber(*a));
    return a->level + share * (b->level - a->level);
}

// The device's scale files in the unit's scale folder, read again.
void loadShippedScales(const std::string &folder)
{
    const QDir shipped(QStringLiteral(TEST_SOURCE_DIR "/device/app/scale"));
    QDir().mkpath(QString::fromStdString(folder));
    for (const QString &name : shipped.entryList({"*.ska"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), QString::fromStdString(folder) + name));
    meterScaleManagerInstance.loadScales();
}

// The connected unit with the device's scale files; each test sets the level
// of the sine its inputs play before the processors start.
class ShippedScaleUnit : public ConnectedUnitFixture
{
protected:
    ShippedScaleUnit() : ConnectedUnitFixture("-100") {}

    void SetUp() override
    {
        ConnectedUnitFixture::SetUp();
        if (HasFatalFailure())
            return;
        captureStdout([this] { loadShippedScales(appPath("scale/")); });
    }

    // A stereo group of the domain holding a programme meter of the class on
    // the scale, with a loudness type of the standard.
    ProgramMeterInstrument *addMeter(const char *domain, const std::string &scale,
                                     const char *className = "ProgramMeterInstrument",
                                     const QString &standard = QStringLiteral("EBU"))
    {
        auto *group = new AudioGroup;
        group->setDomain(boardControllerInstance.getDomainByName(domain));
        group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
        group->setLoudnessType(createLoudnessType(standard, group));
        auto *meter = dynamic_cast<ProgramMeterInstrument *>(group->createInstrument(QLatin1String(className)));
        if (!meter)
            return nullptr;
        group->addInstrument(meter);
        configManager.addInstrumentGroup(group);
        meter->getPpmBarConfig()->Scale.setValue(QString::fromStdString(scale));
        return meter;
    }

    // The processors set up anew for the meter's settings, then two seconds
    // of the steady signal (the 300 ms detector settles in well under that).
    void measure()
    {
        captureStdout([] {
            dspControllerInstance().startConfig();
            dspControllerInstance().createInstrumentsForResourceTest();
            EXPECT_TRUE(dspControllerInstance().bootDSPs());
        });
        for (int frame = 0; frame < 120; ++frame) {
            m_now += 1000000 / 60 + 1;
            fetchDspData();
        }
    }
};

class ShippedScaleReadingsTest : public ShippedScaleUnit, public testing::WithParamInterface<Reading>
{
};

TEST_P(ShippedScaleReadingsTest, ASteadyToneStandsAtItsMarkAndReadsItsFigure)
{
    const Reading &row = GetParam();
    const MeterScale *scale = meterScaleManagerInstance.getScale(QString::fromStdString(row.scale));
    ASSERT_EQ(scale->getName().toStdString(), row.scale);
    const bool analogue = scale->getDomain() == MeterScaleDomainAnalog;
    ASSERT_EQ(row.unit, analogue ? "dBu" : "dBFS") << "an analogue scale's levels are in dBu, a digital one's in dBFS";
    // Above the top of its scale a read-out shows the top after a ">".
    const bool aboveTop = !row.readOut.empty() && row.readOut.front() == '>';
    const double figure = std::stod(aboveTop ? row.readOut.substr(1) : row.readOut);
    const double level = levelOfPlace(*scale, row.mark, figure);
    ASSERT_FALSE(std::isnan(level)) << "no place " << row.mark;
    // The read-out counts in dB from the scale's reference mark.
    const double readOutDb = level - scale->getReferenceLevel();

    // The times the page gives are the file's.
    QStringList times;
    for (int value : scale->getIntegrationTimes())
        times << timeLabel(value);
    ASSERT_EQ(documentedTimes(row.scale),
              QStringList({QString::fromStdString(row.scale), times.join(QLatin1String(", ")),
                           timeLabel(scale->getDefaultIntegrationTime())}));

    const double converterLevel = analogue ? row.level - converterFullScale : row.level;
    board().config().set("audio.level", std::to_string(converterLevel));
    ProgramMeterInstrument *meter = addMeter(analogue ? "analog" : "digital", row.scale);
    ASSERT_NE(meter, nullptr);
    for (int time : scale->getIntegrationTimes()) {
        meter->getPpmBarConfig()->IntegrationTime.setValue(IntegrationTime(time));
        measure();
        const std::string at = timeLabel(time).toStdString();
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_NEAR(barLevel(*scale, meter->getPpmBal(channel)), level, 0.1) << at;
            const double reads = dspWordToDbExact(meter->getPpmBalNum(channel));
            if (aboveTop)
                EXPECT_GT(reads, readOutDb) << at;
            else
                EXPECT_NEAR(reads, readOutDb, 0.1) << at;
            if (time == scale->getDefaultIntegrationTime()) {
                EXPECT_STREQ(meter->getPpmBalNumDisplayValue(channel), row.readOut.c_str()) << at;
            }
        }
    }
}

std::string readingName(const testing::TestParamInfo<Reading> &info)
{
    return info.param.scale + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Docs, ShippedScaleReadingsTest, testing::ValuesIn(documentedReadings(levelTableTitle)),
                         readingName);

class ShippedLoudnessScaleReadingsTest : public ShippedScaleUnit, public testing::WithParamInterface<Reading>
{
};

// A stereo pair of 1 kHz sines whose peak stands at L dBFS is a programme of
// L LUFS (the K-weighting's gain at 1 kHz is what the -0.691 dB of the
// loudness sum takes back): each channel's loudness bar of the programme
// meter, on the scale of the group's loudness standard, stands at the mark
// of that loudness and reads its figure.
TEST_P(ShippedLoudnessScaleReadingsTest, ASteadyToneOfKnownLoudnessStandsAtItsMarkAndReadsItsFigure)
{
    const Reading &row = GetParam();
    const MeterScale *scale = meterScaleManagerInstance.getScale(QString::fromStdString(row.scale));
    ASSERT_EQ(scale->getName().toStdString(), row.scale);
    ASSERT_EQ(row.unit, "LUFS");
    ASSERT_TRUE(scale->isSpl()) << "a loudness-processor scale";
    ASSERT_FALSE(scale->getLoudness().isEmpty()) << "offered for no standard";
    const ScaleSegment *mark = labelledMark(*scale, row.mark);
    ASSERT_NE(mark, nullptr) << "no mark labelled " << row.mark;

    board().config().set("audio.level", std::to_string(row.level));
    ProgramMeterInstrument *meter =
        addMeter("digital", "Dig60", "ProgramMeterInstrument", scale->getLoudness().front());
    ASSERT_NE(meter, nullptr);
    LoudnessType *type = meter->getAudioGroup()->getLoudnessType();
    type->ScaleName.setValue(QString::fromStdString(row.scale));
    meter->BarStyle.setValue(BarStyleLoudBar2xBar);
    measure();
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_NEAR(barLevel(*scale, meter->getSpl(channel)), mark->level, 0.1) << channel;
        EXPECT_STREQ(meter->getSplNumDisplayValue(channel), row.readOut.c_str()) << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Docs, ShippedLoudnessScaleReadingsTest,
                         testing::ValuesIn(documentedReadings(loudnessTableTitle)), readingName);

// The needle meter's "BR Peak" lamp on the digital BBC face lights above
// mark 6 (its threshold): -8 dBFS stands at mark 6.5, -12 dBFS at 5.5, and
// full scale above the top mark, which the read-out shows as ">7.0".
TEST_F(ShippedScaleUnit, TheBritishPeakLampLightsAboveItsMarkOnDigitalInputs)
{
    const struct
    {
        const char *level;
        const char *readOut;
        bool lit;
    } cases[] = {{"-8", "6.5", true}, {"-12", "5.5", false}, {"0", ">7.0", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        board().config().set("audio.level", c.level);
        auto *meter = dynamic_cast<MovingCoilInstrument *>(addMeter("digital", "qBritish2aMC", "MovingCoilInstrument"));
        ASSERT_NE(meter, nullptr);
        meter->MovingCoilPeakIndicator.setValue(MovingCoilPeakIndicatorBrPeak);
        ASSERT_EQ(meter->BritishPeakThreshold.value, 6.0f);
        measure();
        EXPECT_STREQ(meter->getNeedleNumDisplayValue(0), c.readOut);
        EXPECT_EQ(meter->isPeakIndicatorOn(0), c.lit);
        captureStdout([] {
            dspControllerInstance().startConfig();
            configManager.deleteInstrumentGroups();
        });
    }
}

// The built-in preset as a fresh unit starts it, on the shipped scales: a
// steady -3 dBFS tone reads -3.0.
TEST_F(ShippedScaleUnit, TheDefaultPresetReadsASteadyToneAtItsLevel)
{
    board().config().set("audio.level", "-3");
    captureStdout([] { configManager.load(QStringLiteral("DEFAULT")); });
    ASSERT_EQ(configManager.instrumentGroups().size(), 1);
    auto *group = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->getInstruments().empty());
    auto *meter = dynamic_cast<ProgramMeterInstrument *>(group->getInstruments().front());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->getPpmBarConfig()->Scale.getValue(), QStringLiteral("Dig60"));
    measure();
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_STREQ(meter->getPpmBalNumDisplayValue(channel), "-3.0") << channel;
}

} // namespace
