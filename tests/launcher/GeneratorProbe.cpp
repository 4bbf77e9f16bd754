// A program that stands for the designer in the launcher's tests: it writes its current folder,
// the number of its arguments and each argument on a line of its own into
// "generator-<pid>.out" in its current folder. The file appears only when complete.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    const std::string target = "generator-" + std::to_string(::getpid()) + ".out";
    const std::string temporary = target + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << std::filesystem::current_path().string() << "\n" << argc - 1 << "\n";
        for (int i = 1; i < argc; ++i)
            out << argv[i] << "\n";
        if (!out)
            return 1;
    }
    return std::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : 1;
}
