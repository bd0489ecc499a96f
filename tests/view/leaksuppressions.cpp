// Fontconfig keeps its caches for the whole process; they are not leaks of
// the code under test.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
