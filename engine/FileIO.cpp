#include "engine/FileIO.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Closes on every path out.
struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

}  // namespace

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

ReadStatus ReadRegularFile(const std::string& path, std::string& text) {
    text.clear();
    // Non-blocking, so opening a FIFO with no writer returns at once; the type check below
    // then refuses it.
    Fd f(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (f.fd < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    struct stat st{};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return ReadStatus::Unreadable;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n == 0) return ReadStatus::Read;
        if (n < 0) {
            if (errno == EINTR) continue;
            text.clear();
            return ReadStatus::Unreadable;
        }
        text.append(buf, static_cast<size_t>(n));
    }
}

bool ReplaceFile(const std::string& path, const std::string& text, std::string& reason) {
    const std::string tmp = path + ".tmp";
    auto fail = [&](int err) {
        reason = std::strerror(err);
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return false;
    };
    {
        Fd f(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
        if (f.fd < 0) return fail(errno);
        const char* p = text.data();
        size_t left = text.size();
        while (left > 0) {
            ssize_t n = ::write(f.fd, p, left);
            if (n < 0) {
                if (errno == EINTR) continue;
                return fail(errno);
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
        // On disk before the rename, or a power cut could leave the new name on empty data.
        if (::fsync(f.fd) != 0) return fail(errno);
        int fd = f.fd;
        f.fd = -1;
        if (::close(fd) != 0) return fail(errno);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno);
    // The rename itself lasts once the folder is flushed. Some file systems cannot sync a
    // folder; the new file is complete either way, so that is not a failed write.
    Fd dir(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
    return true;
}

}  // namespace engine
