/*
 * Checks each character against the ASCII letters, digits and underscore and throws at the first
 * other one; otherwise the same text is returned by reference, so a call can wrap the argument in
 * place.
 */
#include "loudnessengine/framework/checkidentifier.h"

#include "loudnessengine/framework/formaterrortext.h"

const std::string &CheckIdentifier(const std::string &text)
{
    for (char c : text) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed)
            throw FormatErrorText("Illegal character '%c' in identifier '%s'.", c, text.c_str());
    }
    return text;
}
