/*
 * Runs the game executable as a child process and supplies the files and folders tests need around
 * it. A run sends the child's output to files in a temporary folder, waits for it, reaps it, then
 * reads the files back.
 */
#include "support/TestSupport.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

void StepFrames(engine::World& world, int n, float dt) {
    for (int i = 0; i < n; ++i) world.Step(dt);
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mb-test-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string GameExe() { return std::string(MB_BINARY_DIR) + "/merge-battle"; }

namespace {
pid_t Spawn(const std::vector<std::string>& args, const std::string& out, const std::string& err) {
    std::vector<std::string> all{GameExe()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer into the strings of `all`, which must stay unchanged until the spawn;
    // the closing nullptr ends the list.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}
}  // namespace

bool WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    // A pidfd turns readable when the process ends, so poll can wait with a limit. This does not
    // reap the child: its exit status is still there for waitpid.
    int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    // poll takes an int, so longer limits are cut to about 24.8 days.
    const auto ms = std::min<std::chrono::milliseconds::rep>(limit.count(), std::numeric_limits<int>::max());
    int ready = poll(&p, 1, static_cast<int>(ms));
    close(fd);
    return ready > 0;
}

RunResult RunGame(const std::vector<std::string>& args, std::chrono::milliseconds limit) {
    TempDir dir;
    RunResult r;
    pid_t pid = Spawn(args, dir.File("out"), dir.File("err"));
    if (pid > 0 && limit != std::chrono::milliseconds::max() && !WaitForExit(pid, limit)) {
        r.hung = true;
        kill(pid, SIGKILL);
    }
    int status = 0;
    // Also reaps a killed child; death by signal is no normal exit, so the code stays -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    // Must be read before returning, since `dir` deletes both files when it goes out of scope.
    r.out = ReadFile(dir.File("out"));
    r.err = ReadFile(dir.File("err"));
    return r;
}

pid_t StartGame(const std::vector<std::string>& args) { return Spawn(args, "/dev/null", "/dev/null"); }

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

}  // namespace testing_support
