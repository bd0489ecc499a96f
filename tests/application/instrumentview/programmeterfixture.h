#ifndef TESTS_APPLICATION_INSTRUMENTVIEW_PROGRAMMETERFIXTURE_H
#define TESTS_APPLICATION_INSTRUMENTVIEW_PROGRAMMETERFIXTURE_H

#include "programmetergroup.h"
#include "tests/instrumentview/viewfixture.h"

#include "application/initalldefines.h"
#include "config/globalconfig.h"

#include <string>

// A fresh screen with the shipped scales for the programme meter's views,
// and the device settings its pictures depend on (a group title and the
// units shown) set whatever an earlier test of the program left; TearDown
// gives them back.
class ProgramMeterFixture : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        initAllDefines();
        loadShippedScales(std::string(TEST_SOURCE_DIR) + "/device/app/scale", root() + "/app");
        m_titleMode = globalConfig.GroupTitleMode.getValue();
        m_units = globalConfig.UnitsEnabled.value;
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
        globalConfig.UnitsEnabled.value = true;
    }
    void TearDown() override
    {
        globalConfig.GroupTitleMode.setValue(m_titleMode);
        globalConfig.UnitsEnabled.value = m_units;
        ViewFixture::TearDown();
    }

private:
    GroupTitleMode m_titleMode = GroupTitleModeTemp;
    bool m_units = false;
};

#endif
