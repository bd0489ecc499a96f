#ifndef TESTS_SUPPORT_PROCESSGROUPWATCH_H
#define TESTS_SUPPORT_PROCESSGROUPWATCH_H

#include <sys/types.h>

// The process group of a child program that runs beside the test, and so of
// all the child starts, ended with the test program: a program of the group
// may outlive the one that started it (the restart loop's meter outlives its
// shell), and a test program ended from outside (SIGTERM, SIGKILL) cleans up
// nothing itself. A watcher process, forked here, waits for the end of the
// test program and then kills the whole group; the object's end ends the
// watcher. While the test program lives, killGroup() ends what is left of
// the group.
//
// Made before the fork; the child calls enterInChild() and the parent
// watch(). The child runs on only once the watcher does, so that no moment
// is left in which the test program could end with the group unwatched.
class ProcessGroupWatch
{
public:
    ProcessGroupWatch();
    // Ends the watcher, not the group.
    ~ProcessGroupWatch();
    ProcessGroupWatch(const ProcessGroupWatch &) = delete;
    ProcessGroupWatch &operator=(const ProcessGroupWatch &) = delete;

    // In the child between fork() and exec (system calls only): leads a new
    // group and waits until it is watched; ends the child when the test
    // program ended first.
    void enterInChild();
    // In the parent after fork().
    void watch(pid_t child);
    // Kills every process of the group. Called before the leader is reaped:
    // until then no other group can take its number.
    void killGroup();

private:
    void closeStartPipe();

    pid_t m_group = -1;
    pid_t m_watcher = -1;
    int m_start[2] = {-1, -1};
};

#endif
