/*
 * Reads a meter scale, which is a list of level-to-position breakpoints plus settings, from a text
 * file under ../scale/ or from an array of lines, and answers conversions on it. setName resets
 * the defaults, then each line goes through parseLine. There, "@" lines run the first matching
 * rule of keywordRules and ":" lines append a ScaleSegment. complete then derives the rest:
 * integer (level, position) pairs for dbToPosition, the DSP words and header, the fall-back step
 * and the numbered marks. getDspTable builds its word table on first use from these results and
 * keeps it until computeDspWords runs again.
 */
#include "config/meterscale.h"

#include "config/globalconfig.h"
#include "config/integrationtime.h"
#include "datamodel/latin1text.h"
#include "utility/mathutils.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// A gain of 1 and a position of 1000 per mille both become this word, and it also closes the DSP
// table twice.
const int dspFullScaleWord = 8388607;

// Scale files come from outside: every number that becomes an int goes
// through truncateToInt, so no file can make a conversion overflow.

float toFloat(double value)
{
    // Doubles beyond the float range are held to plus or minus FLT_MAX, so 1e300 becomes FLT_MAX.
    return float(std::clamp(value, double(-FLT_MAX), double(FLT_MAX)));
}

// atof with the C conventions whatever the locale: leading white space
// skipped, the longest number at the start taken, 0 when there is none. What
// is not a finite number (inf, nan) is no number either.
float readNumber(const char *text)
{
    const double value = Latin1Text::toDouble(text);
    return std::isfinite(value) ? toFloat(value) : 0.0f;
}

// atoi with the same rules; digits beyond the int32 range saturate.
int readInteger(const char *text)
{
    // Skips white space as C's isspace counts it: the space and the codes from tab to carriage
    // return.
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // One above INT32_MAX, so "-2147483648" keeps its value. Capping every step at it keeps value
    // * 10 far below the int64 limit.
    const int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min(value * 10 + (*text - '0'), limit);
    if (negative)
        value = -value;
    // Example: "99999999999" stops at 2147483648 and is clamped to 2147483647, "-99999999999"
    // gives -2147483648, and "12abc" gives 12.
    return int(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max()));
}

// A label into its fixed field: cut to the room there is, always terminated.
void copyLabel(char (&label)[ScaleSegment::labelSize], const QByteArray &text)
{
    // A text of labelSize characters or more keeps only its first labelSize - 1.
    const int length = std::min(int(text.size()), ScaleSegment::labelSize - 1);
    std::memcpy(label, text.constData(), size_t(length));
    label[length] = '\0';
}

// One line of a file as it is read: one trailing line feed removed, cut at
// the first ";" (a comment). False when nothing but blanks is left.
bool prepareScaleLine(char *line)
{
    const size_t length = std::strlen(line);
    // Only one line feed is removed; a carriage return before it stays and is later trimmed from
    // keyword arguments and labels.
    if (length > 0 && line[length - 1] == '\n')
        line[length - 1] = '\0';
    // Everything from the first ";" is dropped, so no label or argument can contain one.
    if (char *comment = std::strchr(line, ';'))
        *comment = '\0';
    // Only spaces count as blank. A line of tabs passes here, but it starts with neither "@" nor
    // ":", so parseLine drops it.
    return line[std::strspn(line, " ")] != '\0';
}

// The next comma-separated field of a breakpoint line, spaces skipped; null
// when there is no further comma or only spaces follow it.
const char *nextScaleField(const char *field)
{
    const char *comma = std::strchr(field, ',');
    if (!comma)
        return nullptr;
    // An empty field is not skipped. In "1, ,2" the pointer lands on the second comma, which reads
    // as the number 0 and as an unset flag.
    ++comma;
    while (*comma == ' ')
        ++comma;
    return *comma ? comma : nullptr;
}

// A label field: the rest of the line from the field on, cut at its first
// "," and trimmed.
QByteArray labelField(const char *field)
{
    const char *comma = std::strchr(field, ',');
    // A label therefore ends at the first comma: "-20 dB, x" gives "-20 dB".
    const QByteArray text = comma ? QByteArray(field, int(comma - field)) : QByteArray(field);
    return text.trimmed();
}

struct DomainName
{
    const char *name;
    MeterScaleDomain domain;
};

// Compared with the uppercased argument of "@Domain", so a file may write these names in any case.
const DomainName domainNames[] = {
    {"ANALOG", MeterScaleDomainAnalog},   {"RTA", MeterScaleDomainRta},
    {"DIGITAL", MeterScaleDomainDigital}, {"SPL", MeterScaleDomainSpl},
    {"CORRELATOR", MeterScaleDomainCorrelator}, {"LRA", MeterScaleDomainLra},
    {"GRM", MeterScaleDomainGrm},         {"MONITORING", MeterScaleDomainMonitoring},
};

// Compared with m_name, the file name without its extension, as a whole and case-sensitively.
const char *const british2aNames[] = {"British2a", "British2aMC", "qBritish2a", "qBritish2aMC"};

} // namespace

// One keyword of a scale file and what its line does to the scale. The
// argument is the text after the first space of the line, trimmed.
struct MeterScale::KeywordRule
{
    const char *keyword;
    // Receives the scale being built and the argument, which is empty when the line has no space.
    void (*apply)(MeterScale &scale, const QByteArray &argument);
};

// Tested in this order, the first keyword the line begins with wins: a
// keyword that begins another comes after it.
const MeterScale::KeywordRule MeterScale::keywordRules[] = {
    {"ScaleName",
     [](MeterScale &s, const QByteArray &a) {
         // ShortName takes the scale name only while no ShortName line has come; a later ShortName
         // line still replaces it.
         s.m_scaleName = QString::fromLatin1(a);
         if (s.m_shortName.isEmpty())
             s.m_shortName = s.m_scaleName;
     }},
    {"unit", [](MeterScale &s, const QByteArray &a) { s.m_unit = QString::fromLatin1(a); }},
    {"CorrectionScaling", [](MeterScale &s, const QByteArray &) { s.m_correctionScaling = true; }},
    {"ScaleAbsolute", [](MeterScale &s, const QByteArray &) { s.m_scaleAbsolute = true; }},
    {"ShortName", [](MeterScale &s, const QByteArray &a) { s.m_shortName = QString::fromLatin1(a); }},
    {"Loudness", [](MeterScale &s, const QByteArray &a) { s.m_loudness << QString::fromLatin1(a); }},
    {"Domain",
     [](MeterScale &s, const QByteArray &a) {
         // Example: "@Domain spl" becomes "SPL", which sets the SPL domain and m_spl. A word not
         // in domainNames leaves both unchanged.
         const QByteArray word = a.trimmed().toUpper();
         for (const DomainName &domain : domainNames) {
             if (word == domain.name) {
                 s.m_domain = domain.domain;
                 if (domain.domain == MeterScaleDomainSpl)
                     s.m_spl = true;
             }
         }
     }},
    {"FS_DBU", [](MeterScale &s, const QByteArray &a) { s.m_fsDbu = readNumber(a.constData()); }},
    {"BlitsCorrection",
     [](MeterScale &s, const QByteArray &a) { s.m_blitsCorrection = readNumber(a.constData()); }},
    {"BarReferenz",
     [](MeterScale &s, const QByteArray &a) {
         // The analogue offset is added only if a Domain line set ANALOG earlier in the file; a
         // value read before that line stays unshifted.
         s.m_barReferenz = readNumber(a.constData());
         if (s.m_domain == MeterScaleDomainAnalog)
             s.m_barReferenz += s.m_analogOffset;
     }},
    {"NumReferenzOffset",
     [](MeterScale &s, const QByteArray &a) { s.m_numReferenzOffset = readNumber(a.constData()); }},
    {"NUMREFERENZ",
     [](MeterScale &s, const QByteArray &a) {
         // Follows the same order rule as BarReferenz.
         s.m_numReferenz = readNumber(a.constData());
         if (s.m_domain == MeterScaleDomainAnalog)
             s.m_numReferenz += s.m_analogOffset;
     }},
    {"FALLBACK", [](MeterScale &s, const QByteArray &a) { s.parseFallback(a); }},
    {"NumThreshold", [](MeterScale &s, const QByteArray &a) { s.m_numThreshold = readNumber(a.constData()); }},
    {"NumDisplayThresholdLow",
     [](MeterScale &s, const QByteArray &a) { s.m_numDisplayThresholdLow = readNumber(a.constData()); }},
    {"NumDisplayThresholdHigh",
     [](MeterScale &s, const QByteArray &a) {
         // The flag tells an explicit 0 apart from a threshold that was never given.
         s.m_numDisplayThresholdHigh = readNumber(a.constData());
         s.m_numDisplayThresholdHighGiven = true;
     }},
    {"CorrectForReference", [](MeterScale &s, const QByteArray &) { s.m_correctForReference = true; }},
    {"SplGain", [](MeterScale &s, const QByteArray &a) { s.m_splGain = readNumber(a.constData()); }},
    {"SplRef",
     [](MeterScale &s, const QByteArray &a) {
         // Matched before "Spl", so "@SplRef 94" sets 94 and the flag but never m_spl.
         s.m_splRef = readNumber(a.constData());
         s.m_splRefGiven = true;
     }},
    {"Spl", [](MeterScale &s, const QByteArray &) { s.m_spl = true; }},
    {"PHSAMPLEFB", [](MeterScale &s, const QByteArray &) { s.m_phSampleFb = true; }},
    {"USELEAD", [](MeterScale &s, const QByteArray &) { s.m_useLead = true; }},
    {"DisplayHeadroomAtHeadroomValue",
     [](MeterScale &s, const QByteArray &) { s.m_displayHeadroomAtHeadroomValue = true; }},
    {"TruePeak", [](MeterScale &s, const QByteArray &) { s.m_truePeak = true; }},
    {"IntegrationCorrection", [](MeterScale &s, const QByteArray &) { s.m_integrationCorrection = true; }},
    {"AllowPresetHeadroomChange",
     [](MeterScale &s, const QByteArray &) { s.m_allowPresetHeadroomChange = true; }},
    {"NumBritishIIa", [](MeterScale &s, const QByteArray &) { s.m_numBritishIIa = true; }},
    {"HeadroomBarCalcUseVariOnPresetHeadroom",
     [](MeterScale &s, const QByteArray &) { s.m_headroomBarCalcUseVariOnPresetHeadroom = true; }},
    {"HeadroomNumCalcUseVariOnPresetHeadroom",
     [](MeterScale &s, const QByteArray &) { s.m_headroomNumCalcUseVariOnPresetHeadroom = true; }},
    {"HeadroomBarCalcUseScaleRef",
     [](MeterScale &s, const QByteArray &) { s.m_headroomBarCalcUseScaleRef = true; }},
    {"Headroom", [](MeterScale &s, const QByteArray &a) { s.m_headroom = readNumber(a.constData()); }},
    {"Order", [](MeterScale &s, const QByteArray &a) { s.m_order = readInteger(a.constData()); }},
    {"AGain",
     [](MeterScale &s, const QByteArray &a) { s.m_aGain = readInteger(a.constData()) == 1 ? 20.0f : 0.0f; }},
    {"DGain", [](MeterScale &s, const QByteArray &a) { s.m_dGain = readNumber(a.constData()); }},
    {"INTEGRATIONTIMELIST", [](MeterScale &s, const QByteArray &a) { s.parseIntegrationTimeList(a); }},
    {"INTEGRATIONTIMEDEFAULT",
     [](MeterScale &s, const QByteArray &a) {
         // The argument is joined to "IntegrationTime" before the lookup: "@INTEGRATIONTIMEDEFAULT
         // 400" looks up "IntegrationTime400".
         s.m_defaultIntegrationTime = getIntegrationTimeValue(QLatin1String("IntegrationTime") + QString::fromLatin1(a));
     }},
    {"DEBUG", [](MeterScale &s, const QByteArray &) { s.m_debug = true; }},
    {"NOFINESCALE", [](MeterScale &s, const QByteArray &) { s.m_fineScale = false; }},
};

MeterScale::MeterScale() = default;

MeterScale::~MeterScale() = default;

void MeterScale::setName(const QString &fileName)
{
    // Cuts at the last dot: "Vu.scl" gives "Vu" and "a.b.scl" gives "a.b", while a name without a
    // dot stays whole.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    m_name = dot < 0 ? fileName : fileName.left(dot);
    // These defaults are set before any line is read, so keywords in the file can overwrite them.
    m_barReferenz = 25.0f;
    m_analogOffset = 25.0f - m_fullScaleLevel;
}

bool MeterScale::loadFile(const QString &fileName)
{
    // The path is relative to the process's working directory.
    const QByteArray path = QFile::encodeName(QLatin1String("../scale/") + fileName);
    std::FILE *file = std::fopen(path.constData(), "r");
    // A missing file leaves the scale as it was.
    if (!file)
        return false;
    setName(fileName);
    // A line longer than the buffer is read in pieces, each a line of its own.
    char line[100];
    while (std::fgets(line, sizeof line, file))
        parseLine(line);
    std::fclose(file);
    // Derived values depend on every line, so complete runs once, after the last line.
    complete();
    return true;
}

void MeterScale::loadLines(const QString &name, const char *const *lines, int lineCount)
{
    setName(name);
    // Replaces the name that setName cut at the last dot, so a scale loaded from lines keeps its
    // name whole.
    m_name = name;
    for (int i = 0; i < lineCount; ++i) {
        // A writable copy is needed, because parseLine cuts the line in place and the given lines
        // are const.
        QByteArray line(lines[i]);
        parseLine(line.data());
    }
    complete();
}

void MeterScale::parseLine(char *line)
{
    if (!prepareScaleLine(line))
        return;
    // The marker must be the first character, so an indented or unmarked line is ignored.
    // Breakpoints beyond maxBreakpoints are dropped without notice.
    if (line[0] == '@')
        parseKeyword(line + 1);
    else if (line[0] == ':' && getCount() < maxBreakpoints)
        parseBreakpoint(line + 1);
}

void MeterScale::parseKeyword(const char *text)
{
    const QByteArray line(text);
    // Matching uses the uppercased, trimmed line, so the case of a keyword does not matter. The
    // argument keeps its case and is whatever follows the first space.
    const QByteArray upper = line.trimmed().toUpper();
    const int space = line.indexOf(' ');
    const QByteArray argument = space < 0 ? QByteArray() : line.mid(space + 1).trimmed();
    // Example: "@SplRef 94" becomes "SPLREF 94", passes SplGain, matches SplRef and gets the
    // argument "94".
    for (const KeywordRule &rule : keywordRules) {
        if (upper.startsWith(QByteArray(rule.keyword).toUpper())) {
            rule.apply(*this, argument);
            return;
        }
    }
    // A line that matches no rule only produces a debug message.
    qDebug("-------------> ERROR Keywort unbekannt = %s", upper.constData());
}

void MeterScale::parseFallback(const QByteArray &argument)
{
    // Example: "1500, 0, -40" gives a time of 1500 ms, an upper level of 0 and a lower level of
    // -40. Parts after the third are ignored.
    const QList<QByteArray> parts = argument.split(',');
    if (parts.size() < 3) {
        std::printf("warning: MeterScale::parseKeyword: %s: FALLBACK needs time, upper and lower "
                    "level: %s\n", qPrintable(m_name), argument.constData());
        return;
    }
    const int time = readInteger(parts[0].constData());
    // The fall-back step divides by the time.
    if (time < 1) {
        std::printf("warning: MeterScale::parseKeyword: %s: fall-back time %i refused, it must be "
                    "at least 1 ms\n", qPrintable(m_name), time);
        return;
    }
    // Reached only with a valid time, so a refused line keeps all three earlier values.
    m_fallbackTime = time;
    m_fallbackUpperLevel = readNumber(parts[1].constData());
    m_fallbackLowerLevel = readNumber(parts[2].constData());
}

void MeterScale::parseIntegrationTimeList(const QByteArray &argument)
{
    // Each INTEGRATIONTIMELIST line replaces the list instead of adding to it. Every comma part is
    // trimmed and looked up the way INTEGRATIONTIMEDEFAULT does it.
    m_integrationTimes.clear();
    for (const QByteArray &part : argument.split(',')) {
        m_integrationTimes.push_back(getIntegrationTimeValue(
            QLatin1String("IntegrationTime") + QString::fromLatin1(part.trimmed())));
    }
}

void MeterScale::parseBreakpoint(const char *text)
{
    ScaleSegment segment;
    // Zeroed so that every field the line leaves out is 0 or an empty label.
    std::memset(&segment, 0, sizeof segment);
    // The index is the count before this segment is appended, so breakpoints are numbered from 0
    // upwards in file order.
    segment.index = getCount();
    segment.level = readNumber(text);
    const char *field = nextScaleField(text);
    if (field) {
        segment.position = readNumber(field);
        field = nextScaleField(field);
    }
    // After the level and position come the reference flag, three tick flags, the marker, the
    // label and the second label. A flag is set only by a leading "*", and the marker also by "#".
    // Example: " -9, 750, *, *, , , #, -9" gives level -9, position 750, reference 1, tick1 1,
    // tick2 and tick3 0, marker 1 and label "-9".
    int32_t *const flags[] = {&segment.reference, &segment.tick1, &segment.tick2, &segment.tick3};
    for (int32_t *flag : flags) {
        if (!field)
            break;
        *flag = *field == '*' ? 1 : 0;
        field = nextScaleField(field);
    }
    if (field) {
        segment.marker = *field == '*' || *field == '#' ? 1 : 0;
        field = nextScaleField(field);
    }
    if (field) {
        copyLabel(segment.label, labelField(field));
        field = nextScaleField(field);
    }
    if (field)
        copyLabel(segment.secondLabel, labelField(field));
    m_segments.push_back(segment);
}

void MeterScale::initLinear(const QString &name, int minimum, int maximum, int labelStep)
{
    // A built scale has no file, so all three names are the given one, and the domain is always
    // LRA.
    m_name = m_scaleName = m_shortName = name;
    m_unit.clear();
    m_domain = MeterScaleDomainLra;
    m_barReferenz = 25.0f;
    m_analogOffset = 25.0f - m_fullScaleLevel;
    // The position step divides by the range and the labels by the step.
    if (minimum >= maximum || labelStep < 1) {
        std::printf("warning: MeterScale::initLinear: %s: range %i to %i with label step %i "
                    "refused\n", qPrintable(name), minimum, maximum, labelStep);
        // A refused range still completes, with no segments, so every derived value is that of an
        // empty scale.
        complete();
        return;
    }
    // Example: -10 to 10 with label step 5 gives step 50 and 21 segments at positions 0 to 1000.
    // Every fifth level gets tick1 and an unsigned label ("10", "5", "0", "5", "10"), and the rest
    // get tick2. The step is an integer, so a range of 30 gives step 33 and the last position is
    // 990.
    const int64_t step = 1000 / (int64_t(maximum) - minimum);
    int64_t i = 0;
    for (int64_t v = minimum; v <= maximum; ++v, ++i) {
        ScaleSegment segment;
        std::memset(&segment, 0, sizeof segment);
        segment.index = int32_t(i);
        segment.level = float(v);
        segment.position = float(i * step);
        if (v % labelStep == 0) {
            segment.tick1 = 1;
            copyLabel(segment.label, QByteArray::number(qlonglong(v < 0 ? -v : v)));
        } else {
            segment.tick2 = 1;
        }
        m_segments.push_back(segment);
    }
    complete();
}

void MeterScale::complete()
{
    m_pairs.clear();
    for (const ScaleSegment &segment : m_segments) {
        // Positions outside the bar are held to its ends, so the integer
        // interpolation of dbToPosition stays within 64 bits.
        const int32_t position = std::clamp(truncateToInt(segment.position), 0, 1000);
        // Levels become hundredths of a dB: -12.345 dB gives -1234.
        m_pairs.push_back({truncateToInt(double(segment.level) * 100.0), position});
    }
    // computeDspWords must run before computeFallback, which reads the position words that
    // computeDspWords writes.
    computeDspWords();
    computeFallback();
    collectMarks();
}

void MeterScale::collectMarks()
{
    m_marks.clear();
    for (const ScaleSegment &segment : m_segments) {
        bool ok = false;
        // Only a label that reads wholly as a finite number counts: "-20" gives the mark (level,
        // -20), while "+4 dBu" gives none.
        const double number = QByteArray(segment.label).toDouble(&ok);
        if (ok && std::isfinite(number))
            m_marks.push_back({segment.level, toFloat(number)});
    }
}

void MeterScale::computeDspWords()
{
    m_dspTable.reset();
    for (const ScaleSegment &segment : m_segments) {
        // The first segment flagged as reference sets m_referenceLevel; without such a segment it
        // keeps its earlier value.
        if (segment.reference == 1) {
            m_referenceLevel = segment.level;
            break;
        }
    }
    for (ScaleSegment &segment : m_segments) {
        // Example: with the default m_barReferenz of 25, level -25 has exponent 0, gain 1 and
        // level word 8388607. Position 500 gives position word 4194303.
        const float exponent = segment.level + m_barReferenz;
        segment.gain = toFloat(std::pow(10.0, double(exponent) / 20.0));
        segment.levelWord = truncateToInt(double(segment.gain) * dspFullScaleWord);
        segment.positionWord = truncateToInt(double(segment.position) / 1000.0 * dspFullScaleWord);
    }
    // Header words 0 and 2 use the same conversion, of NUMREFERENZ and NumThreshold: 0 dB gives
    // 8388607 and -20 dB gives 838860.
    m_dspHeader[2] = truncateToInt(std::pow(10.0, double(m_numThreshold) / 20.0) * dspFullScaleWord);
    m_dspHeader[0] = truncateToInt(std::pow(10.0, double(m_numReferenz) / 20.0) * dspFullScaleWord);
}

void MeterScale::computeFallback()
{
    // -1 marks a level that no segment has. Levels must match exactly, and when two segments
    // match, the later one wins.
    m_fallbackUpperWord = -1;
    m_fallbackLowerWord = -1;
    for (const ScaleSegment &segment : m_segments) {
        if (segment.level == m_fallbackUpperLevel)
            m_fallbackUpperWord = segment.positionWord;
        if (segment.level == m_fallbackLowerLevel)
            m_fallbackLowerWord = segment.positionWord;
    }
    // Two words at -1 also give a difference of 0, so a scale with neither level present gets step
    // 0.
    const int64_t difference = int64_t(m_fallbackUpperWord) - m_fallbackLowerWord;
    // No distance to fall needs no frame rate.
    if (difference == 0) {
        m_fallbackStep = 0;
    } else {
        const double frameTime = 1.0 / double(globalConfig.getFrameRate()) * 1000.0;
        // Example: words 8388607 and 0 with a time of 1000 give 8388 per ms by integer division.
        // At 50 frames per second a frame lasts 20 ms, so the step is 167760.
        m_fallbackStep = truncateToInt(frameTime * double(float(difference / m_fallbackTime)));
    }
    m_dspHeader[4] = m_fallbackStep;
}

int MeterScale::dbToPosition(float level, int length) const
{
    // A scale without breakpoints puts every level at 0.
    if (m_pairs.empty())
        return 0;
    const int64_t g = truncateToInt(double(level) * 100.0);
    size_t k = 0;
    // k becomes the first breakpoint at or above the level; past the last breakpoint, the bar is
    // lit up to the last position.
    while (k < m_pairs.size() && m_pairs[k][0] < g)
        ++k;
    int64_t perMille100; // the position in hundredths of a per mille
    if (k == m_pairs.size()) {
        perMille100 = int64_t(m_pairs.back()[1]) * 100;
    } else {
        const int64_t dk = m_pairs[k][0];
        const int64_t pk = m_pairs[k][1];
        const int64_t d0 = k > 0 ? m_pairs[k - 1][0] : 0;
        const int64_t p0 = k > 0 ? m_pairs[k - 1][1] : 0;
        if (g == dk) {
            perMille100 = pk * 100;
        } else if (dk == d0) {
            perMille100 = 0;
        } else {
            int64_t q = 100 * (pk - p0) * (g - d0) / (dk - d0);
            // Below the first breakpoint the line from (0 dB, 0) may lead
            // anywhere; such a level never lights more than the breakpoint.
            if (k == 0)
                q = std::clamp<int64_t>(q, 0, 100 * pk);
            perMille100 = 100 * p0 + q;
        }
    }
    // The result counts from the top end, as length minus the lit part. Example: breakpoints (-20
    // dB, 0) and (0 dB, 1000), level -10 and length 200 give g -1000 and k 1. Then q is 100 * 1000
    // * 1000 / 2000 = 50000, lit is 100 and the result is 100.
    const int64_t lit = perMille100 * length / 100000;
    // The result is held between 0 and length, for a negative length too.
    return int(std::clamp<int64_t>(length - lit, std::min(0, length), std::max(0, length)));
}

float MeterScale::positionToDb(int position) const
{
    // Works on the stored float positions, not the clamped pairs, and interpolates from (position
    // 0, 0 dB) to the first breakpoint and then between breakpoints. Beyond the last breakpoint it
    // gives the last level. Example: with (-20 dB, 0) and (0 dB, 1000), position 500 gives -10.
    if (m_segments.empty())
        return 0.0f;
    const float x = float(position);
    float l0 = 0.0f;
    float x0 = 0.0f;
    for (const ScaleSegment &segment : m_segments) {
        if (segment.position == x)
            return segment.level;
        if (segment.position > x)
            return l0 + (segment.level - l0) / (segment.position - x0) * (x - x0);
        l0 = segment.level;
        x0 = segment.position;
    }
    return m_segments.back().level;
}

float MeterScale::markOfLevel(float level) const
{
    // Fewer than two marks give NaN, and outside the first and last marks the nearest pair's line
    // is extended. Example: marks (-20 dB, 20) and (0 dB, 0) make level -5 give 20 - 20 * 15 / 20
    // = 5.
    if (m_marks.size() < 2)
        return std::numeric_limits<float>::quiet_NaN();
    size_t k = 1;
    while (k + 1 < m_marks.size() && level > m_marks[k].level)
        ++k;
    const NumberedMark &a = m_marks[k - 1];
    const NumberedMark &b = m_marks[k];
    // Two marks at the same level have no slope, so the second one's number is taken.
    if (b.level == a.level)
        return b.number;
    return a.number + (b.number - a.number) * (level - a.level) / (b.level - a.level);
}

const int32_t *MeterScale::getDspTable() const
{
    // Built once and then kept; computeDspWords drops it so that the next call sees the new words.
    // getDspTableSize must count the header, two words per segment and the two closing words.
    if (!m_dspTable) {
        m_dspTable.reset(new int32_t[size_t(getDspTableSize())]);
        int32_t *word = m_dspTable.get();
        word = std::copy(m_dspHeader.begin(), m_dspHeader.end(), word);
        for (const ScaleSegment &segment : m_segments) {
            *word++ = segment.levelWord;
            *word++ = segment.positionWord;
        }
        *word++ = dspFullScaleWord;
        *word = dspFullScaleWord;
    }
    return m_dspTable.get();
}

bool MeterScale::isNotBritish2aScale() const
{
    // False only for the four names in british2aNames.
    for (const char *name : british2aNames) {
        if (m_name == QLatin1String(name))
            return false;
    }
    return true;
}
