#include <cstdio>

// Start-up is not built yet: say so plainly instead of pretending to run.
int main()
{
    std::printf("instruments: start-up is not built yet; the device folder, the simulated board "
                "and the libraries are in place, and the test suite covers what exists.\n");
    return 0;
}
