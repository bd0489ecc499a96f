#ifndef TESTS_SUPPORT_ENDWITHPARENT_H
#define TESTS_SUPPORT_ENDWITHPARENT_H

#include <sys/types.h>

// Called in a child between fork() and exec, where only system calls are
// safe: the child is killed when `parent` (the test program, its pid read
// before the fork) ends, however it ends (a SIGKILL from outside too), and
// at once when it has ended already. The system sends the signal when the
// thread that forked ends, so the fork must come from a thread that waits
// for the child. It reaches the child alone: a program that starts programs
// of its own needs ProcessGroupWatch.
void endWithParent(pid_t parent);

#endif
