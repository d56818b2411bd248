#include "support/TitanProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

namespace testing_support {

namespace {

// In the child: the environment and the standard streams, then the program. Never returns.
[[noreturn]] void ExecTitan(const std::vector<std::string>& args, const std::filesystem::path& home,
                            int outFd) {
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    setenv("XDG_CACHE_HOME", home.c_str(), 1);
    dup2(outFd, 1);
    dup2(outFd, 2);
    std::string binary = TitanBinary();
    std::vector<std::string> copy = args;
    std::vector<char*> argv{binary.data()};
    for (auto& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
}

}  // namespace

std::string TitanBinary() {
    return TITAN_BINARY;
}

std::vector<std::string> Args(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

TitanRun RunTitan(const std::vector<std::string>& args, const std::filesystem::path& home) {
    TitanRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        ExecTitan(args, home, pipeFds[1]);
    }
    close(pipeFds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

pid_t SpawnTitan(const std::vector<std::string>& args, const std::filesystem::path& home,
                 const std::filesystem::path& log) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0)
        ExecTitan(args, home, fd);
    close(fd);
    return pid;
}

std::filesystem::path FreshFolder(const std::string& tag) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("titan-" + tag + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testing_support
