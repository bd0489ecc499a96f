#ifndef MENUBASE_ICONOBJECT_H
#define MENUBASE_ICONOBJECT_H

#include <QString>

// An object the menus show by its icon: an instrument or the key panel of
// one. The instrument model answers it.
class IconObject
{
public:
    virtual ~IconObject() = default;

    // The PNG picture of the object, under "../icons/".
    virtual QString getIconFilename() const = 0;
    // A key panel is drawn with a dashed frame, an instrument with a solid one.
    virtual bool isKeyPanel() const = 0;
};

#endif
