#ifndef MENU_AUDIOGROUPMENU_H
#define MENU_AUDIOGROUPMENU_H

#include "menu/instrumentgroupmenu.h"

#include <QCoreApplication>

class AudioGroup;
class Domain;

// The page of one audio group. It leads a new group through its set-up in
// a fixed order: the input domain, then the channel mode (and for the
// variable mode the number of channels), then the loudness standard, and
// only then the instruments. It also opens the group's routing, analogue
// references, loudness settings and, on the SDI mainboard, the downmix and
// output routing pages. Domain and mode can change only while the group is
// empty.
class AudioGroupMenu : public InstrumentGroupMenu
{
    Q_DECLARE_TR_FUNCTIONS(AudioGroupMenu)

public:
    using AudioGroupMenuEvent = MemberEvent<AudioGroupMenu>;
    using AudioGroupMenuIntEvent = MemberIntEvent<AudioGroupMenu>;

    explicit AudioGroupMenu(AudioGroup *group);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    Instrument *createByType(const QString &className) override;

    void onDomain();
    void onMode();
    void onDomainSelect(int index);
    void onModeSelect(int index);
    void onRouting();
    void onReferences();
    void onLoudnessType();
    void onDownmix();
    void onOutputRouting();

    // Whether the domain list offers the domain: it has inputs, is not the
    // monitoring domain, and is the aux input only in debug mode.
    static bool isOfferedDomain(const Domain *domain);

    AudioGroup *m_audioGroup;
    MenuButton *m_domainButton;
    MenuButton *m_modeButton;
    bool m_pageInvalid;

private:
    MenuButton *addRow(const QString &label, const QString &value, void (AudioGroupMenu::*handler)(), bool radio);
    void addDomainAndModeRows();
    void addConfigurationRows();
    void addSdiRows();
    Widget *startChoiceList();
    void pushPage(MenuScreen *page);
};

#endif
