#ifndef UTILITY_WARNONCE_H
#define UTILITY_WARNONCE_H

#include <QByteArray>

// Warnings that every frame would repeat (a bar without its channel, a
// rectangle off the screen) are said once per cause: the same text is said
// again only after the screen was rebuilt. After maxSaidWarnings different
// texts, one line says that further ones are kept back until then.

const int maxSaidWarnings = 256;

// Prints `line` and a line end to standard output, unless it was said since
// the last forgetSaidWarnings(). Any thread.
void warnOnce(const QByteArray &line);
// The screen was rebuilt: every warning may be said once more.
void forgetSaidWarnings();

#endif
