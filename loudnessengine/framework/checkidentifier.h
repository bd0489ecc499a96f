#ifndef LOUDNESSENGINE_FRAMEWORK_CHECKIDENTIFIER_H
#define LOUDNESSENGINE_FRAMEWORK_CHECKIDENTIFIER_H

#include <string>

// Accepts letters, digits and underscore (and the empty text) and returns the
// text; otherwise throws "Illegal character '%c' in identifier '%s'.".
const std::string &CheckIdentifier(const std::string &text);

#endif
