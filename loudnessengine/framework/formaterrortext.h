#ifndef LOUDNESSENGINE_FRAMEWORK_FORMATERRORTEXT_H
#define LOUDNESSENGINE_FRAMEWORK_FORMATERRORTEXT_H

#include "loudnessengine/framework/aferrortext.h"

// Formats a failure text like snprintf into a new AFErrorText, ready to be
// thrown; the object owns its text. Texts longer than 4094 characters are
// cut.
AFErrorText FormatErrorText(const char *format, const char *text);
AFErrorText FormatErrorText(const char *format, const char *text1, const char *text2);
AFErrorText FormatErrorText(const char *format, char character, const char *text);
AFErrorText FormatErrorText(const char *format, const char *text, double value);

#endif
