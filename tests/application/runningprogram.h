#ifndef TESTS_APPLICATION_RUNNINGPROGRAM_H
#define TESTS_APPLICATION_RUNNINGPROGRAM_H

// The built program the tests of the running meter start, and how long they
// wait for it to come up and to end. Start-up under the sanitizers renders
// the font caches first, and an end runs their leak check; a busy two-core
// machine makes both take many times as long as on a quiet one.
inline const char *const program = TEST_BINARY_DIR "/instruments";
inline const double startSeconds = 60;
inline const double endSeconds = 60;

#endif
