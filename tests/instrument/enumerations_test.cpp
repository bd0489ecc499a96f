/*
 * Checks that the enumerations used by the instruments list their items in order, with values
 * counting 0, 1, 2 and so on, and with the expected key names and display labels, and that an
 * EnumAttribute loads a value from its stored key name. Each test holds an InstrumentWorld while
 * it runs.
 */
#include "datamodel/configxmlnode.h"
#include "datamodel/enumattribute.h"
#include "datamodel/enumitems.h"
#include "instrument/barinstrument.h"
#include "instrument/programmeterdefines.h"
#include "instrumentworld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Walks the item list in order and expects each value to equal its position, so a gap or a swapped
// entry fails with the item's name; it returns one "key=label" text per item.
template <typename E>
QStringList keysAndLabels()
{
    QStringList texts;
    int expected = 0;
    for (const auto &item : enumItems<E>()) {
        EXPECT_EQ(int(item->getValue()), expected++) << item->getName().toStdString();
        texts << item->getName() + "=" + item->getLabel();
    }
    return texts;
}

TEST(EnumerationsTest, ListsHoldTheirItemsInOrderWithValuesCountingFromZero)
{
    InstrumentWorld world;
    EXPECT_EQ(keysAndLabels<BarStyle>().join("|"),
              "BarStylePpmBar=PPM Bar|BarStyleLoudBar2xSpot=Loud + PPM Spot|"
              "BarStyleLoudBar2xBar=Loud + U-Type PPM|BarStyleDual=Loud + PPM Dual|"
              "BarStyleTwoBlocksHorizontal=PPM/Loud H-Split|BarStyleTwoBlocksVertical=PPM/Loud V-Split");
    EXPECT_EQ(keysAndLabels<NumericType>().join("|"),
              "NumericTypeOff=off|NumericTypePpm=PPM|NumericTypeSpl=Loudness|"
              "NumericTypePpmSpl=PPM/Loudness");
    EXPECT_EQ(keysAndLabels<IndicatorType>().join("|"),
              "IndicatorTypeOver=Over|IndicatorTypeAlarm=Alarm");
    // The list is built twice here, so its values are checked twice; only its count and last item
    // are compared.
    EXPECT_EQ(keysAndLabels<PeakholdFallbackTime>().size(), 8);
    EXPECT_EQ(keysAndLabels<PeakholdFallbackTime>().last(),
              "PeakholdFallbackTimeManualReset=manual");
    EXPECT_EQ(keysAndLabels<DcFilter>().join("|"),
              "DcFilterOff=off|DcFilter5=5 Hz|DcFilter10=10 Hz|DcFilter20=20 Hz");
    EXPECT_EQ(keysAndLabels<PeakholdIntegrationTime>().join("|"),
              "PeakholdIntegrationTimeIntegrationTime=Integration Time|"
              "PeakholdIntegrationTimeSample=Sample");
    EXPECT_EQ(keysAndLabels<AlarmHold>().join("|"),
              "AlarmHold1=1 s|AlarmHold5=5 s|AlarmHoldManualReset=manual");
    EXPECT_EQ(keysAndLabels<LFEWeightingLevel>().join("|"),
              "LFEWeightingLevelOff=off|LFEWeightingLevel0=0 dB|LFEWeightingLevel10=10 dB");
    EXPECT_EQ(keysAndLabels<SumDiffMode>().join("|"), "SumDiffMode3=M3|SumDiffMode6=M6");
    EXPECT_EQ(keysAndLabels<BarOrientation>().join("|"),
              "BarOrientationVertical=vertical|BarOrientationHorizontal=horizontal");
    EXPECT_EQ(keysAndLabels<BarDesign>().join("|"),
              "BarDesignSolid=solid|BarDesignClassic=classic|BarDesignSegment=segment");
}

TEST(EnumerationsTest, AStoredKeyLoadsItsValue)
{
    InstrumentWorld world;
    EnumAttribute<PeakholdFallbackTime> attribute;
    // Owner nullptr, key, label, item list and the default value Off.
    attribute.init(nullptr, "PeakholdFallbackTime", "Peakhold", enumItems<PeakholdFallbackTime>(),
                   PeakholdFallbackTimeOff);
    // The key name is looked up in the item list and its value taken.
    attribute.initByString("PeakholdFallbackTime30");
    EXPECT_EQ(attribute.getValue(), PeakholdFallbackTime30);
    // The display value is the label of the loaded item.
    EXPECT_EQ(attribute.getDisplayValue(), "30 s");
}

} // namespace
