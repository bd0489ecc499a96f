#ifndef MENUBASE_MENUSCREENBARCONFIGACTIVEFIELD_H
#define MENUBASE_MENUSCREENBARCONFIGACTIVEFIELD_H

// Included at the end of menuscreen.h: the page's builders of the
// bar-configuration fields, over the block class the setting holds (a
// BarBlock). It includes menuscreen.h too, so that it compiles on its own.

#include "datamodel/dataattribute.h"
#include "menubase/activefieldmenu.h"
#include "menubase/colorfieldmenu.h"
#include "menubase/menuscreen.h"
#include "menubase/radiobuttonlist.h"

template <class T>
BarBlock *reachBarBlock(void *attribute)
{
    return static_cast<DataAttribute<T> *>(attribute)->getObject();
}

template <class T>
MenuButton *MenuScreen::addActiveField(DataAttribute<T> *attribute, const QString &label, T *availability)
{
    auto *field = new ActiveFieldMenu(m_mainList, label, attribute, &reachBarBlock<T>, availability, this, false);
    return finishField(field->init());
}

template <class T>
MenuButton *MenuScreen::addCompactActiveFieldRow(DataAttribute<T> *attribute, const QString &label, T *availability)
{
    auto *field = new ActiveFieldMenu(m_currentRow, label, attribute, &reachBarBlock<T>, availability, this, true);
    return finishField(field->init());
}

template <class T>
MenuButton *MenuScreen::addCompactColorFieldRow(DataAttribute<T> *attribute)
{
    auto *field = new ColorFieldMenu(m_currentRow, attribute, &reachBarBlock<T>, this, true);
    return finishField(field->init());
}

template <class T>
MenuButton *MenuScreen::addColorField(DataAttribute<T> *attribute)
{
    auto *field = new ColorFieldMenu(m_mainList, attribute, &reachBarBlock<T>, this, false);
    return finishField(field->init());
}

#endif
