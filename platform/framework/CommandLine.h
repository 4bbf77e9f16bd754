// The command line of the small helper programs (sample data, examples, benchmarks): an
// argument they do not expect is answered with how they are used, never taken for a name.
#pragma once

// True when the program should end at once with *exitCode: for "--help" or "-h" (usage on
// standard output, 0), for any other argument that starts with "-" and is not in `options`
// (nullptr-terminated), or for fewer than `least` or more than `most` arguments (usage on
// standard error, 2). `usage` is the text after "usage: <program> ".
bool AnswerUsage(int argc, char **argv, int least, int most, const char *usage, int *exitCode,
                 const char *const *options = nullptr);
