#ifndef LOUDNESSENGINE_FRAMEWORK_FORMATERRORTEXT_H
#define LOUDNESSENGINE_FRAMEWORK_FORMATERRORTEXT_H

// Formats a failure text like snprintf into one of two buffers of 4096 bytes
// and returns it, ready to be thrown. A returned text stays valid until the
// second following call on the same thread; texts longer than 4094
// characters are cut. The buffers are per thread, so two threads formatting
// at once never overwrite each other's texts.
const char *FormatErrorText(const char *format, const char *text);
const char *FormatErrorText(const char *format, const char *text1, const char *text2);
const char *FormatErrorText(const char *format, char character, const char *text);
const char *FormatErrorText(const char *format, const char *text, double value);

#endif
