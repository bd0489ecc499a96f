// The start of every test program. Qt draws through paths it picks by the
// processor's features (SSE4.1, AVX2, ...), and some of them round
// differently from the plain SSE2 ones: a translucent edge, an
// un-premultiplied pixel can come out a level apart, and so the picture of
// one machine fails against the reference of another. The program holds Qt
// to the paths every x86-64 processor has, so that every machine draws the
// same pictures. Qt reads the processor's features as its libraries load,
// before main, from QT_NO_CPU_FEATURE: the program names them all there and
// starts itself again, once. The programs a test starts inherit it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

// Every processor feature Qt 5.15 chooses a path by on x86-64, all but the
// SSE2 the architecture starts from.
const char optionalFeatures[] = "sse3 ssse3 fma sse4.1 sse4.2 movbe popcnt aes avx f16c rdrnd bmi hle avx2 bmi2 rtm "
                                "avx512f avx512dq rdseed avx512ifma avx512pf avx512er avx512cd sha avx512bw "
                                "avx512vl avx512vbmi avx512vbmi2 gfni vaes avx512vnni avx512bitalg "
                                "avx512vpopcntdq avx5124nniw avx5124fmaps";
const char featuresVariable[] = "QT_NO_CPU_FEATURE";

void holdQtToBaselinePaths(char **argv)
{
    const char *named = std::getenv(featuresVariable);
    if (named && std::strcmp(named, optionalFeatures) == 0)
        return;
    setenv(featuresVariable, optionalFeatures, 1);
    std::fflush(nullptr);
    execv("/proc/self/exe", argv);
    std::perror("test program: starting again with Qt held to its SSE2 paths");
    std::exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char **argv)
{
    holdQtToBaselinePaths(argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
