// A program for the tests of ShellExecute: it writes "beside" and then each of its arguments
// after the first on a line of its own into the file named by its first argument, which
// appears only when complete.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const std::string target = argv[1];
    const std::string temporary = target + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << "beside\n";
        for (int i = 2; i < argc; ++i)
            out << argv[i] << "\n";
        if (!out)
            return 1;
    }
    return std::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : 1;
}
