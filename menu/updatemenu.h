#ifndef MENU_UPDATEMENU_H
#define MENU_UPDATEMENU_H

#include "menubase/menuscreen.h"
#include "menubase/timer.h"

#include <memory>

class Label;
class UpdateMenu;
class UpdateThread;

// Renews the progress line of the firmware update once a second.
class UpdateTimer : public Timer
{
public:
    explicit UpdateTimer(UpdateMenu *menu) : Timer(1000), m_menu(menu) {}
    void onTimer() override;

    UpdateMenu *m_menu;
};

// Installs a firmware file from the USB stick: runs the update program on a
// worker thread, shows a progress line, reports the result and reboots the
// device after a success. The page cannot be left while the update runs.
class UpdateMenu : public MenuScreen
{
public:
    enum State { Running, Succeeded, Failed };

    UpdateMenu(const QString &baseName, const QString &fileName,
               int timeoutMs = defaultTimeoutMs);
    ~UpdateMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    QString getBackText() override;
    void updateMainButtons() override;
    bool onBack() override;
    void onTimer();

    QString m_baseName;
    QString m_fileName;
    Label *m_statusLabel;
    int m_state;
    int m_ticks;
    std::unique_ptr<UpdateTimer> m_timer;
    std::unique_ptr<UpdateThread> m_thread;

    static const int defaultTimeoutMs;

private:
    void setStatus(const QString &text);
    void finishUpdate();
};

#endif
