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
#include "platform/simboard/simframerate.h"
#include "support/tonewave.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char *const docsPage = TEST_SOURCE_DIR "/docs/scales.md";
const char *const levelTableTitle = "### Marks and read-outs of the level meters";
const char *const timesTableTitle = "### Integration times of the level meters";
const char *const loudnessTableTitle = "### Marks and read-outs of the loudness meters";
const char *const returnTableTitle = "### Return of the level meters";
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

// The cells of the rows of one of the page's tables, without its heading
// and separator rows.
std::vector<QStringList> tableRows(const char *tableTitle)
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
        cells.removeFirst();
        cells.removeLast();
        for (QString &cell : cells)
            cell = cell.trimmed();
        rows.push_back(cells);
    }
    return rows;
}

// A level of a table: "+6 dBu", "-18 dBFS", "-23 LUFS".
bool parseLevel(const QString &cell, double &level, std::string &unit)
{
    static const QRegularExpression pattern(QStringLiteral("^([+-]?[0-9.]+) (dBu|dBFS|LUFS)$"));
    const QRegularExpressionMatch m = pattern.match(cell);
    if (!m.hasMatch())
        return false;
    level = m.captured(1).toDouble();
    unit = m.captured(2).toStdString();
    return true;
}

// The rows of one of the page's tables: | standard | scale | mark | level | read-out |.
std::vector<Reading> documentedReadings(const char *tableTitle)
{
    std::vector<Reading> rows;
    for (const QStringList &cells : tableRows(tableTitle)) {
        Reading row;
        if (cells.size() < 5 || !parseLevel(cells[3], row.level, row.unit))
            continue;
        row.scale = cells[1].toStdString();
        row.mark = cells[2].toStdString();
        row.readOut = cells[4].toStdString();
        rows.push_back(row);
    }
    return rows;
}

// The page's row of a scale's integration times: | scale | times | default |.
QStringList documentedTimes(const std::string &scale)
{
    for (const QStringList &row : tableRows(timesTableTitle)) {
        if (row.size() == 3 && row[0].toStdString() == scale)
            return row;
    }
    return {};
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
        boot();
        for (int frame = 0; frame < 120; ++frame)
            nextFrames();
    }

    // The processors set up anew for the meter's settings; their inputs
    // start playing with the first frame.
    void boot()
    {
        captureStdout([] {
            dspControllerInstance().startConfig();
            dspControllerInstance().createInstrumentsForResourceTest();
            EXPECT_TRUE(dspControllerInstance().bootDSPs());
        });
        m_frames = 0;
    }

    // The inputs play the tones (the wave file's channels in turn).
    void play(const ToneWave &tones)
    {
        const std::string file = root() + "/tones.wav";
        tones.write(file);
        board().config().set("audio.signal", "wav");
        board().config().set("audio.wav", file);
    }

    // What the meter shows of its first channel at the end of a frame, and
    // when that is in the inputs' audio: the frames' sample periods counted
    // from the first.
    struct Shown
    {
        double seconds;
        double barLevel; // on the scale
        double readOut;  // the numeric level, dB
        std::string text;
    };

    // The processors booted for the meter, and what it shows after each
    // fetch for that long of its inputs' audio.
    std::vector<Shown> record(ProgramMeterInstrument *meter, const MeterScale &scale, double seconds)
    {
        boot();
        const int64_t rate = board().config().intValue("akm.samplerate", 48000);
        const int64_t frameRate = SimFrameRate::millihertz(board().config(), "spi.framerate");
        std::vector<Shown> shown;
        for (double at = 0.0; at < seconds;) {
            nextFrames();
            at = double(m_frames * rate * 1000 / frameRate) / double(rate);
            shown.push_back({at, barLevel(scale, meter->getPpmBal(0)), dspWordToDbExact(meter->getPpmBalNum(0)),
                             meter->getPpmBalNumDisplayValue(0)});
        }
        return shown;
    }

    void nextFrames()
    {
        m_now += 1000000 / 60 + 1;
        fetchDspData();
        m_frames += dspControllerInstance().frameCount();
    }

    int64_t m_frames = 0;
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

// A row of the page's table of returns: | standard | scale | from | level | to | bar | read-out |.
struct Return
{
    std::string scale;
    double from;  // on the scale
    double level; // dBu on an analogue scale, dBFS on a digital one
    std::string unit;
    double to;
    double barSeconds;
    double readOutSeconds;
};

std::ostream &operator<<(std::ostream &out, const Return &r)
{
    return out << r.scale << " from " << r.from << " to " << r.to;
}

std::vector<Return> documentedReturns()
{
    std::vector<Return> rows;
    const QRegularExpression seconds(QStringLiteral("^([0-9.]+) s$"));
    for (const QStringList &cells : tableRows(returnTableTitle)) {
        Return row;
        if (cells.size() < 7 || !parseLevel(cells[3], row.level, row.unit))
            continue;
        const QRegularExpressionMatch bar = seconds.match(cells[5]);
        const QRegularExpressionMatch readOut = seconds.match(cells[6]);
        if (!bar.hasMatch() || !readOut.hasMatch())
            continue;
        row.scale = cells[1].toStdString();
        row.from = cells[2].toDouble();
        row.to = cells[4].toDouble();
        row.barSeconds = bar.captured(1).toDouble();
        row.readOutSeconds = readOut.captured(1).toDouble();
        rows.push_back(row);
    }
    return rows;
}

class ShippedScaleReturnTest : public ShippedScaleUnit, public testing::WithParamInterface<Return>
{
};

// A steady tone at the first level, then silence: the time from the tone's
// end to the first frame that shows the bar at the second level, and the
// read-out as many dB below its steady figure.
TEST_P(ShippedScaleReturnTest, BarAndReadOutReturnInTheDocumentedTime)
{
    const Return &row = GetParam();
    const MeterScale *scale = meterScaleManagerInstance.getScale(QString::fromStdString(row.scale));
    ASSERT_EQ(scale->getName().toStdString(), row.scale);
    const bool analogue = scale->getDomain() == MeterScaleDomainAnalog;
    ASSERT_EQ(row.unit, analogue ? "dBu" : "dBFS");
    const double toneSeconds = 2.0;
    const double silenceSeconds = 2.0 * std::max(row.barSeconds, row.readOutSeconds) + 1.0;
    play(ToneWave(2)
             .tone(0, toneSeconds, analogue ? row.level - converterFullScale : row.level)
             .silence(0, silenceSeconds));
    ProgramMeterInstrument *meter = addMeter(analogue ? "analog" : "digital", row.scale);
    ASSERT_NE(meter, nullptr);
    meter->getPpmBarConfig()->IntegrationTime.setValue(IntegrationTime(scale->getDefaultIntegrationTime()));
    const std::vector<Shown> shown = record(meter, *scale, toneSeconds + silenceSeconds);

    const auto last = std::find_if(shown.begin(), shown.end(), [&](const Shown &s) { return s.seconds >= toneSeconds; });
    ASSERT_NE(last, shown.begin());
    const Shown &steady = *(last - 1);
    EXPECT_NEAR(steady.barLevel, row.from, 0.2) << "the steady tone stands at the first level";
    const double fall = row.from - row.to;
    const auto returned = [&](auto reached) {
        const auto at = std::find_if(last, shown.end(), reached);
        return at == shown.end() ? INFINITY : at->seconds - toneSeconds;
    };
    const double bar = returned([&](const Shown &s) { return s.barLevel <= row.to; });
    const double readOut = returned([&](const Shown &s) { return s.readOut <= steady.readOut - fall; });
    std::printf("%s: %.1f dB in %.3f s (bar), %.3f s (read-out)\n", row.scale.c_str(), fall, bar, readOut);
    // Two frames of the board's rate, or 3 % of the time.
    const double frame = 1.0 / SimFrameRate::hertz(board().config(), "spi.framerate");
    EXPECT_NEAR(bar, row.barSeconds, std::max(2.0 * frame, 0.03 * row.barSeconds));
    EXPECT_NEAR(readOut, row.readOutSeconds, std::max(2.0 * frame, 0.03 * row.readOutSeconds));
}

std::string returnName(const testing::TestParamInfo<Return> &info)
{
    return info.param.scale;
}

INSTANTIATE_TEST_SUITE_P(Docs, ShippedScaleReturnTest, testing::ValuesIn(documentedReturns()), returnName);

// The volume indicator (IEC 60268-17) on both domains, at +2 VU: a tone of
// 300 ms reads 99 % of the steady tone's reading (1.9 where the steady tone
// reads 2.0); a tone that starts reaches 99 % 300 ms later (within the
// standard's 10 %) and overshoots by 1 to 1.5 %. Levels as ratios of the
// steady reading.
TEST_F(ShippedScaleUnit, TheVolumeIndicatorRisesAsTheStandardAsks)
{
    const struct
    {
        const char *scale;
        const char *domain;
        double dbfs; // +2 VU
    } meters[] = {{"Vu", "analog", 6.0 - converterFullScale}, {"VuDig", "digital", -16.0}};
    const double burstAt = 1.0;
    const double stepAt = 3.0;
    for (const auto &m : meters) {
        SCOPED_TRACE(m.scale);
        play(ToneWave(2)
                 .silence(0, burstAt)
                 .tone(0, 0.3, m.dbfs)
                 .silence(0, stepAt - burstAt - 0.3)
                 .tone(0, 3.5, m.dbfs)
                 .silence(0, 1.0));
        ProgramMeterInstrument *meter = addMeter(m.domain, m.scale);
        ASSERT_NE(meter, nullptr);
        const MeterScale *scale = meterScaleManagerInstance.getScale(QString::fromLatin1(m.scale));
        meter->getPpmBarConfig()->IntegrationTime.setValue(IntegrationTime(scale->getDefaultIntegrationTime()));
        const std::vector<Shown> shown = record(meter, *scale, stepAt + 3.0);
        const Shown &steady = shown.back();
        EXPECT_STREQ(steady.text.c_str(), "2.0");
        const auto ratio = [&](const Shown &s) { return std::pow(10.0, (s.readOut - steady.readOut) / 20.0); };
        const auto highest = [&](double from, double to) {
            const Shown *top = nullptr;
            for (const Shown &s : shown) {
                if (s.seconds > from && s.seconds <= to && (!top || s.readOut > top->readOut))
                    top = &s;
            }
            return top;
        };

        const Shown *burst = highest(burstAt, stepAt);
        ASSERT_NE(burst, nullptr);
        std::printf("%s: a 300 ms burst reads %.2f %% (%s, bar %+.2f dB)\n", m.scale, 100.0 * ratio(*burst),
                    burst->text.c_str(), burst->barLevel - steady.barLevel);
        EXPECT_GE(ratio(*burst), 0.99);
        EXPECT_LE(ratio(*burst), 1.015);
        EXPECT_STREQ(burst->text.c_str(), "1.9");
        EXPECT_NEAR(burst->barLevel, steady.barLevel, 0.15);

        double before = 0.0; // the reading of the last frame ending 270 ms after the step
        double after = 0.0;  // of the first frame ending 330 ms after it or later
        for (const Shown &s : shown) {
            if (s.seconds <= stepAt + 0.27)
                before = ratio(s);
            else if (s.seconds >= stepAt + 0.33 && after == 0.0)
                after = ratio(s);
        }
        const Shown *overshoot = highest(stepAt, stepAt + 3.0);
        ASSERT_NE(overshoot, nullptr);
        std::printf("%s: after a step %.2f %% at 270 ms, %.2f %% at 330 ms, overshoot %.2f %% (%s)\n", m.scale,
                    100.0 * before, 100.0 * after, 100.0 * (ratio(*overshoot) - 1.0), overshoot->text.c_str());
        EXPECT_LT(before, 0.99);
        EXPECT_GE(after, 0.99);
        EXPECT_GE(ratio(*overshoot), 1.01);
        EXPECT_LE(ratio(*overshoot), 1.015);
        captureStdout([] {
            dspControllerInstance().startConfig();
            configManager.deleteInstrumentGroups();
        });
    }
}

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

// The needle meter's "BR Peak" lamp on the digital British face lights above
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
