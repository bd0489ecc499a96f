/*
 * Constructs the test-console event under its fixed event type, keeping its code and text.
 */
#include "application/systemtestevent.h"

systemtestevent::systemtestevent(int code, const QString &text)
    : QEvent(Type),
      code(code),
      text(text)
{
}

systemtestevent::~systemtestevent() = default;
