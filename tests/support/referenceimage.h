#ifndef TESTS_SUPPORT_REFERENCEIMAGE_H
#define TESTS_SUPPORT_REFERENCEIMAGE_H

#include <gtest/gtest.h>

#include <string>

class QImage;

// Compares a picture with the reference PNG at `referencePath`, pixel by
// pixel. On a mismatch (or a missing reference) the picture is written
// beside the test's working folder as `<name>.actual.png` for a look.
// With INSTRUMENTS_UPDATE_REFERENCES=1 in the environment the reference is
// written instead (to refresh the pictures after an intended change; review
// them before committing).
::testing::AssertionResult matchesReference(const QImage &image, const std::string &referencePath);

#endif
