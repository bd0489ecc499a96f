/*
 * Empty default bodies for the menu calls, which implementations may override.
 */
#include "application/menuservices.h"

MenuServices::~MenuServices() = default;

void MenuServices::createMenuFrame() {}

void MenuServices::updateMainButtons() {}

void MenuServices::closeMenu() {}
