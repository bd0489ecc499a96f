#ifndef MENU_SYSTEMMENU_H
#define MENU_SYSTEMMENU_H

#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

#include <memory>

class ClockTimer;
class MenuButton;

// The device-wide settings, on pages chosen by buttons in the local toolbar:
// General, Audio, Monitoring, Network and Special. The fields edit the live
// device settings; the start-up preset and the language are chosen through
// page-local settings that isPageValid writes back. The page also offers the
// touch calibration, the firmware update from a USB stick and a reboot.
class SystemMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(SystemMenu)

public:
    using SystemMenuEvent = MemberEvent<SystemMenu>;
    using SystemMenuIntEvent = MemberIntEvent<SystemMenu>;

    enum Page { General, Audio, Monitoring, Clock, Network, Special };

    SystemMenu();
    ~SystemMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;

    // Opens the Audio page with the sync-reference list open.
    void setReferenceFocus();

    void onGeneral();
    void onAudio();
    void onMonitoring();
    void onNetwork();
    void onSpecial();
    void onAdditionalInfos();
    void onMenuLock();
    void onOutputRouting();
    void onTochscreenCalibration();
    void onFirmwareUpdate();
    void onReboot();
    void onTick();

    bool findUpdateFile();
    bool isUpdateNewer() const;

    int m_page;
    NumericAttribute<int> m_year;
    NumericAttribute<int> m_month;
    NumericAttribute<int> m_day;
    NumericAttribute<int> m_hour;
    NumericAttribute<int> m_minute;
    NumericAttribute<int> m_second;
    StringAttribute m_startupPreset;
    StringAttribute m_language;
    QString m_lastText;
    QString m_ipAddress;
    QString m_netmask;
    QString m_gateway;
    QString m_nameserver;
    QString m_updateFileName;
    QString m_updateBaseName;
    int m_updateMajor;
    int m_updateMinor;
    std::unique_ptr<ClockTimer> m_clockTimer;
    MenuButton *m_clockButton;

private:
    void selectPage(int page);
    void addPageButtons();
    void addButton(const QString &text, void (SystemMenu::*handler)());
    void refreshClock();
    void addGeneralPage();
    void addAudioPage();
    void addMonitoringPage();
    void addNetworkPage();
    void addSpecialPage();
    void writeBackChoices();
};

#endif
