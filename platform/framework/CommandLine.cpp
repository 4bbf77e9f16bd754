/*
 * Decides from argv alone whether a helper program stops before its work: "--help" or "-h" is
 * looked for over every argument first, so it wins even beside an unknown option or a wrong count.
 */
#include "CommandLine.h"

#include <cstdio>
#include <cstring>

namespace {

bool Known(const char *arg, const char *const *options)
{
    for (; options && *options; ++options)
        if (std::strcmp(arg, *options) == 0)
            return true;
    return false;
}

} // namespace

bool AnswerUsage(int argc, char **argv, int least, int most, const char *usage, int *exitCode,
                 const char *const *options)
{
    const char *program = argc > 0 ? argv[0] : "program";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: %s %s\n", program, usage);
            *exitCode = 0;
            return true;
        }
    }
    bool bad = argc - 1 < least || argc - 1 > most;
    for (int i = 1; i < argc && !bad; ++i)
        bad = argv[i][0] == '-' && argv[i][1] != 0 && !Known(argv[i], options);
    if (!bad)
        return false;
    std::fprintf(stderr, "usage: %s %s\n", program, usage);
    *exitCode = 2;
    return true;
}
