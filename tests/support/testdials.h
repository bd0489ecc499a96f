#ifndef TESTS_SUPPORT_TESTDIALS_H
#define TESTS_SUPPORT_TESTDIALS_H

#include <QString>

// Writes the two needle-meter dial pictures the meter reads from its icon
// folder, drawn here in the layout the meter expects (1000 x 630, the scale
// area 87/1000 of the width in from the left and top edges): plain faces,
// so that the tests' pictures do not change with the artwork.
void writeTestDials(const QString &iconFolder);

#endif
