#ifndef TESTS_APPLICATION_INSTRUMENTVIEW_PROGRAMMETERGROUP_H
#define TESTS_APPLICATION_INSTRUMENTVIEW_PROGRAMMETERGROUP_H

#include "application/initalldefines.h"
#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "hardware/board/domain.h"
#include "instrument/barattribute.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentview/barinstrumentdimension.h"

#include <QDir>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

// Output data whose bar and number words a test sets, as a processor would
// deliver them. Like every output-data object it belongs to the processor
// controller, which deletes it.
class SetOutput : public OutputData
{
public:
    int getData() override { return m_bar; }
    int getDataNum() override { return m_number; }
    int m_bar = 0;
    int m_number = 0;
};

// An input domain without boards: digital or analogue.
class TestDomain : public Domain
{
public:
    explicit TestDomain(bool digital) : Domain({}), m_digital(digital) {}
    QString getDisplayName() const override { return QStringLiteral("Test"); }
    QString getLongChannelName(int i) const override { return QString::number(i + 1); }
    QString getChannelName(int i) const override { return QString::number(i + 1); }
    bool isDigital() const override { return m_digital; }

    bool m_digital;
};

// The registry name of a shipped scale in these tests.
inline QString shippedScaleName(const QString &name)
{
    return QStringLiteral("Shipped") + name;
}

// The meter scales of the folder `shipped` in the scale registry (in place
// of whatever it held), with "SplMarked", a PPM scale that marks an SPL reference level
// (no shipped one does): read as the unit reads its own ("../scale/" from
// the program's folder), through a copy in `work`, a folder the call may
// fill. The shipped ones go by shippedScaleName, so that tests of the same
// program that rely on the built-in fallback scale (no "Dig60" registered)
// keep it.
inline void loadShippedScales(const std::string &shipped, const std::string &work)
{
    static const std::pair<const char *, const char *> extra[] = {
        {"SplMarked.ska", "@SplRef 78\n@Domain SPL\n:-70,0, , *, , , , 30\n:-21,700, , *, , , , 78\n"
                          ":0,1000, , *, , , , 99\n"},
    };
    namespace fs = std::filesystem;
    fs::create_directories(work + "/bin");
    fs::create_directories(work + "/scale");
    for (const fs::directory_entry &entry : fs::directory_iterator(shipped)) {
        const std::string name = entry.path().filename().string();
        fs::copy_file(entry.path(), work + "/scale/" + shippedScaleName(QString::fromStdString(name)).toStdString(),
                      fs::copy_options::overwrite_existing);
    }
    for (const auto &[name, text] : extra) {
        if (FILE *file = std::fopen((work + "/scale/" + name).c_str(), "w")) {
            std::fputs(text, file);
            std::fclose(file);
        }
    }
    const std::string old = QDir::currentPath().toStdString();
    if (chdir((work + "/bin").c_str()) == 0) {
        std::fflush(stdout);
        meterScaleManagerInstance.loadScales();
        if (chdir(old.c_str()) != 0)
            std::perror(old.c_str());
    }
}

// An audio group of `channels` channels (the stereo mode for two, else the
// multichannel mode) on a digital or analogue domain, with the loudness type
// of `standard`, and its programme meter fed by outputs the test sets; the
// meter and the type use the shipped scales of their default names. The
// groups' answers and the bar-block geometry are installed while it lives.
class ProgramMeterGroup
{
public:
    ProgramMeterGroup(int channels, bool digital, const QString &standard)
        : domain(digital)
    {
        initAllDefines();
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        BarBlockGeometryFactory::install(&barInstrumentDimensions);
        group = std::make_unique<AudioGroup>();
        group->ChannelMode.setObject(
            channelModeRegistry().getChannelModeByName(channels == 2 ? "stereo" : "multi"));
        group->Domain.setObject(&domain);
        static const char *const labels[] = {"L", "R", "C", "LFE", "LS", "RS", "LB", "RB"};
        for (int i = 0; i < channels && i < 8; ++i) {
            group->DomainIndices.push_back(i);
            group->UserChannelLabels.push_back(QString::fromLatin1(labels[i]));
        }
        if (!standard.isEmpty())
            group->setLoudnessType(createLoudnessType(standard, group.get()));
        meter = std::make_unique<ProgramMeterInstrument>(group.get());
        StringAttribute &ppmScale = meter->getPpmBarConfig()->Scale;
        ppmScale.setValue(shippedScaleName(ppmScale.getValue()));
        if (LoudnessType *type = group->getLoudnessType())
            type->ScaleName.setValue(shippedScaleName(type->ScaleName.getValue()));
        for (int i = 0; i < channels; ++i) {
            ppm.push_back(new SetOutput);
            loudness.push_back(new SetOutput);
            meter->addPpmBalOutputData(ppm.back());
            meter->addSplOutputData(loudness.back());
        }
    }
    ~ProgramMeterGroup()
    {
        meter->clearPpmBalOutputData();
        meter->clearSplOutputData();
        dspControllerInstance().startConfig();
        meter.reset();
        group.reset();
        BarBlockGeometryFactory::install(nullptr);
        InstrumentGroupQueries::install(nullptr);
    }

    // Every bar of both kinds on or off.
    void enableBars(bool ppmBars, bool loudnessBars)
    {
        for (BarAttribute *bar : meter->getPpmBarConfig()->getBarAttributes())
            bar->BargraphEnabled.setValue(ppmBars);
        for (BarAttribute *bar : meter->getLoudnessBarConfig()->getBarAttributes())
            bar->BargraphEnabled.setValue(loudnessBars);
    }

    const MeterScale *ppmScale() const
    {
        return meterScaleManagerInstance.getScale(meter->getPpmBarConfig()->Scale.getValue());
    }
    const MeterScale *loudnessScale() const
    {
        const LoudnessType *type = group->getLoudnessType();
        return meterScaleManagerInstance.getScale(type ? type->ScaleName.getValue() : QString());
    }

    // The processors' bar word of a level: its position on the scale.
    static int barWord(const MeterScale *scale, float db)
    {
        const int lit = 100000 - scale->dbToPosition(db, 100000);
        return int(8388607LL * lit / 100000);
    }

    TestDomain domain;
    std::unique_ptr<AudioGroup> group;
    std::unique_ptr<ProgramMeterInstrument> meter;
    // Owned by the processor controller.
    std::vector<SetOutput *> ppm;
    std::vector<SetOutput *> loudness;
};

#endif // TESTS_APPLICATION_INSTRUMENTVIEW_PROGRAMMETERGROUP_H
