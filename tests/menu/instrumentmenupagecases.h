/*
 * Each row names one instrument menu, the group it needs and the title and help name its page must
 * show. The parameterized page test takes the rows in order through ValuesIn. It names each
 * instance with pageCaseName and prints a row with PrintTo. A row without a make function has its
 * class created by name through the group's factory and stored in the preset. A row with one has
 * its instrument built directly by that function, in a group holding no instruments.
 */
#ifndef TESTS_MENU_INSTRUMENTMENUPAGECASES_H
#define TESTS_MENU_INSTRUMENTMENUPAGECASES_H

#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/clockinstrument.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/gainreductioninstrument.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrument/messageboxinstrument.h"
#include "instrument/monitoringinstrument.h"
#include "instrument/radarinstrument.h"
#include "instrument/rtainstrument.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "instrument/splsuminstrument.h"
#include "instrument/ssainstrument.h"
#include "instrument/vectorscopeinstrument.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

// One page of each instrument menu, with the group it needs: the menu pages'
// tests open each of them.
struct PageCase
{
    // Names the test instance and the reference files (name + ".tree", name + ".png"), so each row
    // needs its own name.
    const char *name;
    // The audio group's domain, mode and standard; null domain: the
    // non-audio group.
    const char *domain;
    // Looked up by name in the channel mode registry; ignored when domain is null.
    const char *mode;
    // Passed to createLoudnessType for the audio group; ignored when domain is null.
    const char *standard;
    // Created by name in the group when make is empty, and used as the focus class for
    // "Edit\nInstrument".
    const char *className;
    // Null skips the title check, so the row checks only the help name, tree and picture.
    const char *title;
    // Compared with the opened page's getHelpName().
    const char *helpName;
    // The instrument where no factory makes the class; null: the factory.
    std::function<Instrument *(InstrumentGroup *)> make;
};

// Each make lambda casts to the group kind its row builds: rows with a domain to AudioGroup, rows
// with a null domain to NonAudioGroup. A dynamic_cast to the other kind would yield null.
inline const PageCase instrumentMenuPageCases[] = {
    {"movingcoilmenu", "digital", "stereo", "EBU", "MovingCoilInstrument", "Moving Coil", "MovingCoilMenu", {}},
    {"loudnesssummenu", "digital", "5.1", "EBU", "LoudnessSumInstrument", "Loudness Sum", "LoudnessSumMenu", {}},
    {"loudnessnumericmenu", "digital", "stereo", "EBU", "LoudnessNumericInstrument", "Loud. Num.",
     "LoudnessNumericMenu", {}},
    {"lramenu", "digital", "stereo", "EBU", "LraInstrument", "LRA", "LraMenu", {}},
    {"multicorrelatormenu", "digital", "stereo", "EBU", "MulticorrelatorInstrument", nullptr, "CorrelatorMenu", {}},
    {"aesebustatusmenu", "digital", "stereo", "EBU", "AesEbuStatusInstrument", "AES Status", "AesEbuStatusMenu", {}},
    {"radarmenu", "digital", "stereo", "EBU", "RadarInstrument", "Radar", "RadarMenu",
     [](InstrumentGroup *group) -> Instrument * { return new RadarInstrument(dynamic_cast<AudioGroup *>(group)); }},
    {"globalkeyboardmenu", nullptr, nullptr, nullptr, "GlobalKeyboardInstrument", "Global Keyboard",
     "GlobalKeyboardMenu", {}},
    {"timecodereadermenu", nullptr, nullptr, nullptr, "TimecodeReaderInstrument", "Timecode Reader",
     "TimecodeReaderMenu", {}},
    {"sdiinterfacemenu", nullptr, nullptr, nullptr, "SdiInterfaceInstrument", "SDI Interface", "SdiInterfaceMenu",
     [](InstrumentGroup *group) -> Instrument * {
         // Null domain, so the group here is the non-audio one.
         return new SdiInterfaceInstrument(dynamic_cast<NonAudioGroup *>(group));
     }},
    {"ssamenu", "digital", "5.1", "EBU", "SsaInstrument", "SSA", "SsaMenu",
     [](InstrumentGroup *group) -> Instrument * { return new SsaInstrument(dynamic_cast<AudioGroup *>(group)); }},
    {"vectorscopemenu", "digital", "5.1", "EBU", "VectorscopeInstrument", "Vectorscope", "VectorscopeMenu",
     [](InstrumentGroup *group) -> Instrument * {
         // Built on the 5.1 mode named in its row, not stereo.
         return new VectorscopeInstrument(dynamic_cast<AudioGroup *>(group));
     }},
    {"rtamenu", "digital", "stereo", "EBU", "RtaInstrument", "RTA", "RtaMenu",
     [](InstrumentGroup *group) -> Instrument * { return new RtaInstrument(dynamic_cast<AudioGroup *>(group)); }},
    {"dialnormmenu", "digital", "5.1", "EBU", "DialnormInstrument", nullptr, "DialnormMenu",
     [](InstrumentGroup *group) -> Instrument * {
         return new DialnormInstrument(dynamic_cast<AudioGroup *>(group));
     }},
    {"splsummenu", "digital", "stereo", "SPL", "SplSumInstrument", nullptr, "SplSumMenu",
     [](InstrumentGroup *group) -> Instrument * { return new SplSumInstrument(dynamic_cast<AudioGroup *>(group)); }},
    {"monitoringmenu", "digital", "stereo", "EBU", "MonitoringInstrument", nullptr, "MonitoringMenu",
     [](InstrumentGroup *group) -> Instrument * {
         return new MonitoringInstrument(dynamic_cast<AudioGroup *>(group));
     }},
    {"gainreductionmenu", "digital", "stereo", "EBU", "GainReductionInstrument", "Gain Reduction",
     "GainReductionMenu",
     [](InstrumentGroup *group) -> Instrument * {
         // The test, not the group, owns what make returns, through its unique_ptr.
         return new GainReductionInstrument(dynamic_cast<AudioGroup *>(group));
     }},
    {"messageboxmenu", nullptr, nullptr, nullptr, "MessageBoxInstrument", "Message Box", "MessageBoxMenu",
     [](InstrumentGroup *group) -> Instrument * {
         // Null domain here too, so the cast meets the NonAudioGroup it expects.
         return new MessageBoxInstrument(dynamic_cast<NonAudioGroup *>(group));
     }},
    {"clockmenu", nullptr, nullptr, nullptr, "ClockInstrument", "Clock", "ClockMenu",
     [](InstrumentGroup *group) -> Instrument * { return new ClockInstrument(group); }},
    {"hardwarestatusmenu", nullptr, nullptr, nullptr, "HardwareStatusInstrument", "Hardware Status",
     "HardwareStatusMenu",
     [](InstrumentGroup *group) -> Instrument * { return new HardwareStatusInstrument(group); }},
};

// gtest calls this to print a row in failure messages, showing its name instead of the struct's
// bytes.
inline void PrintTo(const PageCase &page, std::ostream *stream)
{
    *stream << page.name;
}

// Passed as INSTANTIATE_TEST_SUITE_P's name generator.
inline std::string pageCaseName(const ::testing::TestParamInfo<PageCase> &info)
{
    // gtest rejects instance names that repeat or hold characters other than letters, digits and
    // underscores.
    return info.param.name;
}

#endif
