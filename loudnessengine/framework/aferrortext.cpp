/*
 * Each object stores its own copy of the failure text, and what() and text() both return that
 * copy.
 */
#include "loudnessengine/framework/aferrortext.h"

#include <utility>

AFErrorText::AFErrorText(const char *text)
    : m_text(text)
{
}

AFErrorText::AFErrorText(std::string text)
    : m_text(std::move(text))
{
}

const char *AFErrorText::what() const noexcept
{
    return m_text.c_str();
}
