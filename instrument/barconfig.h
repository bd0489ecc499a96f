#ifndef INSTRUMENT_BARCONFIG_H
#define INSTRUMENT_BARCONFIG_H

#include "config/integrationtime.h"
#include "datamodel/data.h"
#include "datamodel/datalistattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "instrument/barattribute.h"
#include "instrument/programmeterdefines.h"
#include "menubase/barblock.h"

#include <QString>
#include <QStringList>

class AudioGroup;

// The settings of one bar block of a bar instrument: its scale, grid and
// scale colours, peak hold, integration, DC filter, headroom, NHK reference
// and scale marker, and one BarAttribute per bar (per channel of the group).
// The menus' bar fields see it as a BarBlock.
class BarConfig : public Data, public BarBlock
{
public:
    // group may be null.
    explicit BarConfig(AudioGroup *group);
    ~BarConfig() override;

    // One new default BarAttribute per channel of the group, replacing the
    // list.
    virtual void configByGroup(AudioGroup *group);
    // The group's user channel labels; none (with a warning) without group.
    virtual QStringList getChannelLabels() const;

    // Entry index of getChannelLabels; "" with a warning outside it.
    QString getChannelLabel(int index) const override;
    // The group's domain is digital; true (with a warning) without group.
    bool isDigital() const;
    int getEnabledBarAttributesCount() const;
    bool isScalemarkerEnabled() const;
    AudioGroup *getAudioGroup() const { return m_group; }
    const std::vector<::BarAttribute *> &getBarAttributes() const { return BarAttribute.getElements(); }
    // The bar attribute at index, or null outside the list.
    ::BarAttribute *barAttributeAt(int index) const;

    int getBarCount() const override;
    BoolAttribute *getBarEnabled(int i) override;
    InstrumentColorAttribute *getBarColor(int i, ColorKind kind) override;
    BarColorSource *getBarColors(int i) override;
    QString getOperationRangeLabel() const override;

    DataListAttribute<::BarAttribute> BarAttribute;
    InstrumentColorAttribute GridColorIndex;
    InstrumentColorAttribute ScaleColorIndex;
    EnumAttribute<::PeakholdFallbackTime> PeakholdFallbackTime;
    NumericAttribute<int> OperationIndicatorArea;
    EnumAttribute<::IntegrationTime> IntegrationTime;
    EnumAttribute<::PeakholdIntegrationTime> PeakholdIntegrationTime;
    EnumAttribute<::DcFilter> DcFilter;
    NumericAttribute<int> Headroom;
    StringAttribute Scale;
    NumericAttribute<int> NhkReference;
    NumericAttribute<float> Scalemarker;

protected:
    // Whether that group's domain is digital; true (with a warning) without
    // group.
    static bool isDigitalGroup(AudioGroup *group);

    AudioGroup *m_group;
};

#endif // INSTRUMENT_BARCONFIG_H
