#ifndef TESTS_SUPPORT_FILETEXT_H
#define TESTS_SUPPORT_FILETEXT_H

#include <string>

// Whole files as byte strings; empty when the file cannot be read.
std::string readFile(const std::string &path);
// Replaces the file, creating the folders above it.
void writeFile(const std::string &path, const std::string &bytes);

#endif
