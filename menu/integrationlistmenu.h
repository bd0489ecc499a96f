#ifndef MENU_INTEGRATIONLISTMENU_H
#define MENU_INTEGRATIONLISTMENU_H

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/enumattribute.h"
#include "menubase/menuitemlist.h"

#include <QCoreApplication>

#include <vector>

class MenuScreen;

// The pick list of a momentary integration: the offered values split into
// exponential integrations (values up to 7, "IIR") and sliding windows
// (above 7, "SQR"), each kind under its own heading. A choice rebuilds the
// page, whose label follows the kind chosen.
class IntegrationListMenu : public MenuItemList
{
    // Its texts are filed with those of the time and gate page.
    Q_DECLARE_TR_FUNCTIONS(LoudnessTimeMenu)

public:
    IntegrationListMenu(Group *parent, Widget *detail, const QString &label, const std::vector<int> &values,
                        MenuScreen *screen, EnumAttribute<::MomentaryIntegrationTime> *attribute);

    int getItemCount() override;
    QString getItemText(int i) override;
    QString getButtonText(int i) override;
    int getCurrentIndex() override;
    void select(int i) override;
    void setActiveField() override;
    void updateSubtitle() override;
    void showDetailMenu() override;

    bool hasIirItems() const;
    bool hasSqrItems() const;
    void showButtons(bool iir);

    // The last exponential integration; sliding windows follow.
    static constexpr int lastIirValue = 7;

    std::vector<int> m_values;
    MenuScreen *m_screen;
    EnumAttribute<::MomentaryIntegrationTime> *m_attribute;
    bool m_labelInButton;
    bool m_rebuildOnSelect;
};

#endif
