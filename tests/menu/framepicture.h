#ifndef TESTS_MENU_FRAMEPICTURE_H
#define TESTS_MENU_FRAMEPICTURE_H

#include "menubase/menuframe.h"

#include <QImage>
#include <QPainter>

#include <string>

// The whole menu frame as it paints itself, for the reference pictures in
// tests/menu/reference/.
inline QImage menuFramePicture()
{
    QImage image(menuFrame->getWidth(), menuFrame->getHeight(), QImage::Format_RGB16);
    image.fill(Qt::black);
    QPainter painter(&image);
    menuFrame->paintRecursive(&painter);
    return image;
}

inline std::string menuPictureReference(const std::string &name)
{
    return std::string(TEST_SOURCE_DIR) + "/tests/menu/reference/" + name + ".png";
}

#endif
