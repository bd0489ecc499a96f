#include "endwithparent.h"

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

void endWithParent(pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have ended before the request took hold: the child has
    // then been handed to another process already.
    if (::getppid() != parent)
        ::_exit(127);
}
