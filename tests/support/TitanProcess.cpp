/*
 * Starts the real program as a child process and collects what it prints. Launch prepares the
 * arguments and environment in the parent; after the fork the child only redirects its output and
 * executes. RunTitan() reads the output through a pipe until it ends and then takes the exit code,
 * while SpawnTitan() sends it to a file and leaves the waiting to the caller.
 */
#include "support/TitanProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <sstream>

namespace testing_support {

namespace {

// Everything the child needs, made before the fork: a test may run server threads, and a child forked
// from a threaded process may only make async-signal-safe calls (no setenv, no malloc) until it execs,
// or it can hang on a lock another thread held at the fork.
struct Launch {
    Launch(const std::vector<std::string>& args, const std::filesystem::path& home) : binary(TitanBinary()) {
        const std::string dirs[] = {"XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME="};
        // Put in first, and the inherited entries of the same names are left out below, so the
        // child sees each of these names once and with the test's folder.
        for (const std::string& dir : dirs)
            environment.push_back(dir + home.string());
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const bool replaced = std::any_of(std::begin(dirs), std::end(dirs), [&](const std::string& dir) {
                // True only when the entry starts with the name and its equals sign, so a longer
                // variable name with the same beginning is kept.
                return entry.rfind(dir, 0) == 0;
            });
            if (!replaced)
                environment.push_back(entry);
        }
        arguments = args;
        // Pointers are taken only once the strings are complete: adding to a vector afterwards
        // could move its strings and leave these dangling. Both lists end in null, as execve
        // requires.
        argv.push_back(binary.data());
        for (auto& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
    }

    // In the child: the standard streams, then the program. Never returns.
    [[noreturn]] void Exec(int outFd) {
        dup2(outFd, 1);
        dup2(outFd, 2);
        execve(binary.c_str(), argv.data(), envp.data());
        // Reached only if execve fails. _exit skips the exit handlers and buffered output that the
        // child copied from the test process.
        _exit(127);
    }

    std::string binary;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    // These point into the strings above, so neither the strings nor the object may be changed,
    // moved or copied before Exec().
    std::vector<char*> argv;
    std::vector<char*> envp;
};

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
    Launch launch(args, home);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        launch.Exec(pipeFds[1]);
    }
    // The parent must give up its writing end, or the read below would never see the end of the
    // output.
    close(pipeFds[1]);
    char buffer[4096];
    // Read before waiting: a child that fills the pipe blocks until someone reads, so waiting
    // first could hang both.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // A failed fork, or a child ended by a signal, leaves exitCode at its default of -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

pid_t SpawnTitan(const std::vector<std::string>& args, const std::filesystem::path& home,
                 const std::filesystem::path& log) {
    // Opened before the fork, so a log that cannot be created is reported as -1 with no process
    // started.
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return -1;
    Launch launch(args, home);
    const pid_t pid = fork();
    if (pid == 0)
        launch.Exec(fd);
    // The child has its own copy of the descriptor, so closing this one does not cut off its
    // output.
    close(fd);
    return pid;
}

std::filesystem::path FreshFolder(const std::string& tag) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("titan-" + tag + "-" + std::to_string(getpid()));
    // Asking twice for the same tag in one process gives the same path and clears what the first
    // use left there.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testing_support
