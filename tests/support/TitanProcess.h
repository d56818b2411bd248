#pragma once
// The real program, run by the tests that play it from outside. Arguments go to it as they are (no shell
// between); its data, config and cache folders are `home`, so runs never share saves or caches.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The titan program of this build.
std::string TitanBinary();

// Splits "--level 1 --frames 60" at spaces (no quoting: test arguments hold none).
std::vector<std::string> Args(const std::string& text);

struct TitanRun {
    int exitCode = -1;   // -1 when it did not exit normally (killed, or could not start)
    std::string output;  // stdout and stderr together
};

// Runs the program to its end.
TitanRun RunTitan(const std::vector<std::string>& args, const std::filesystem::path& home);

// Starts the program and returns at once; its output goes to the file `log`. Wait for it with waitpid.
pid_t SpawnTitan(const std::vector<std::string>& args, const std::filesystem::path& home,
                 const std::filesystem::path& log);

// A fresh empty folder under the temporary folder, named after `tag` and this process.
std::filesystem::path FreshFolder(const std::string& tag);

}  // namespace testing_support
