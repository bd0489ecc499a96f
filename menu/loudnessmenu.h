#ifndef MENU_LOUDNESSMENU_H
#define MENU_LOUDNESSMENU_H

#include "config/loudnesstype/loudnesstype.h"
#include "menu/loudnessbasemenu.h"

#include <QCoreApplication>

#include <vector>

// The choice of an audio group's loudness standard and the fields that
// standard exposes (its type adds them through addMenuFields). Choosing a
// standard replaces the type by a fresh one with that standard's defaults
// and deletes the group's instruments, so the choice is offered only while
// the group is empty. The page is valid once the group has a type.
class LoudnessMenu : public LoudnessBaseMenu
{
    Q_DECLARE_TR_FUNCTIONS(LoudnessMenu)

public:
    using LoudnessMenuEvent = MemberEvent<LoudnessMenu>;
    using LoudnessMenuIntEvent = MemberIntEvent<LoudnessMenu>;

    explicit LoudnessMenu(AudioGroup *group);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;

    void addLoudnessTypeField();
    void addLoudnessScaleField();
    void addFilterField(const std::vector<::WeightingFilter> &values);
    void addTargetField();
    void addReferenceField();
    void addSplIntegrationField();
    void addTimeConfigureField();
    void addChannelWeightingsConfigureField();
    void addLabelConfigureField();
    void addSetToDefaultField();

    void onTime();
    void onChannelWeightings();
    void onLabel();
    void onSetToDefault();

    QString getTimeButtonText() const;
    QString getChannelWeightingsButtonText() const;

private:
    void addConfigureField(const QString &label, const QString &text, void (LoudnessMenu::*handler)());
    void pushPage(MenuScreen *page);
};

#endif
