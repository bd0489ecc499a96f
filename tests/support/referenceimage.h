#ifndef TESTS_SUPPORT_REFERENCEIMAGE_H
#define TESTS_SUPPORT_REFERENCEIMAGE_H

#include <gtest/gtest.h>

#include <functional>
#include <string>

class QImage;

// How far a picture may stand from its reference: at most `pixels` pixels
// may differ, each by at most `level` in every 8-bit colour channel.
struct PictureTolerance
{
    int pixels = 0;
    int level = 0;
};

// A picture matches its reference exactly, on any processor: where our own
// code decides the pixels it uses integer arithmetic throughout, and where
// Qt draws them the test programs hold it to the drawing paths every
// x86-64 processor has (support/testmain.cpp).
constexpr PictureTolerance ExactPicture{};

// Compares a picture with the reference PNG at `referencePath`, pixel by
// pixel, within `tolerance`. On a mismatch (or a missing reference) the
// picture is written beside the test's working folder as
// `<name>.actual.png` for a look, and the message says how many pixels
// differ and by how much. With INSTRUMENTS_UPDATE_REFERENCES=1 in the
// environment the reference is written instead (to refresh the pictures
// after an intended change; review them before committing).
::testing::AssertionResult matchesReference(const QImage &image, const std::string &referencePath,
                                            PictureTolerance tolerance = ExactPicture);

// Whether the picture matches its reference as matchesReference takes it,
// without a word or a file written: for a test that waits until a running
// program shows the picture.
bool showsReference(const QImage &image, const std::string &referencePath, PictureTolerance tolerance = ExactPicture);

// Whether the references are being written (INSTRUMENTS_UPDATE_REFERENCES=1).
bool updatingReferences();

// The picture `take` gives (a running program's screen) once it shows the
// reference, taken again and again for at most `seconds`; the last one
// after that. While the references are written there is none to wait for:
// the picture once it has stood still for three seconds.
QImage pictureOnceItShows(const std::function<QImage()> &take, const std::string &referencePath,
                          PictureTolerance tolerance = ExactPicture, double seconds = 60);

#endif
