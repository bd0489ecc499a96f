#ifndef LOUDNESSENGINE_FRAMEWORK_AFERRORTEXT_H
#define LOUDNESSENGINE_FRAMEWORK_AFERRORTEXT_H

#include <exception>
#include <string>

// The framework's ordinary failure: a text, thrown by value. The object owns
// its copy of the text, so the text stays intact however many other failures
// are formatted before a handler reads it.
class AFErrorText : public std::exception
{
public:
    explicit AFErrorText(const char *text);
    explicit AFErrorText(std::string text);

    const char *text() const noexcept { return m_text.c_str(); }
    const char *what() const noexcept override;

private:
    std::string m_text;
};

#endif
