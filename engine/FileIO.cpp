#include "engine/FileIO.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kNotRegular = "not a regular file";
// Stands for "not a regular file" beside the errno values.
constexpr int kNotRegularError = -1;

// The open behind OpenRegularFile; `error` is errno or kNotRegularError.
FileHandle OpenRegular(const std::string& path, int flags, int& error) {
    struct stat st{};
    // Looked at before the open, so a device is not even opened (an open can act on it).
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return error = kNotRegularError, FileHandle();
    // Non-blocking, so a FIFO put in its place meanwhile cannot hold the open either.
    FileHandle f(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
    if (!f.IsOpen()) return error = errno, FileHandle();
    if (::fstat(f.Fd(), &st) != 0 || !S_ISREG(st.st_mode)) return error = kNotRegularError, FileHandle();
    return f;
}

}  // namespace

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileHandle::Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
}

FileHandle OpenRegularFile(const std::string& path, int flags, std::string& reason) {
    int error = 0;
    FileHandle f = OpenRegular(path, flags, error);
    if (!f.IsOpen()) reason = error == kNotRegularError ? kNotRegular : std::strerror(error);
    return f;
}

FileHandle CreateFreshFile(const std::string& path, std::string& reason) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return reason = std::strerror(errno), FileHandle();
    FileHandle f(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
    if (!f.IsOpen()) reason = std::strerror(errno);
    return f;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa{}, sb{};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // A file not made yet: its folder resolved (links, "..") and its name.
    namespace fs = std::filesystem;
    std::error_code ea, eb;
    const fs::path ra = fs::weakly_canonical(fs::absolute(a, ea), ea);
    const fs::path rb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    return !ea && !eb && ra == rb;
}

ReadStatus ReadRegularFile(const std::string& path, std::string& text, size_t maxBytes) {
    text.clear();
    int error = 0;
    FileHandle f = OpenRegular(path, O_RDONLY, error);
    if (!f.IsOpen())
        return error == ENOENT ? ReadStatus::Missing
               : error == kNotRegularError ? ReadStatus::NotRegular
                                           : ReadStatus::Unreadable;
    struct stat st{};
    if (::fstat(f.Fd(), &st) != 0) return ReadStatus::Unreadable;
    // A file too large is refused before any of it is read.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return ReadStatus::TooLarge;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(f.Fd(), buf, sizeof buf);
        if (n == 0) return ReadStatus::Read;
        if (n < 0) {
            if (errno == EINTR) continue;
            text.clear();
            return ReadStatus::Unreadable;
        }
        // It may grow while it is read.
        if (static_cast<size_t>(n) > maxBytes - text.size()) {
            text.clear();
            return ReadStatus::TooLarge;
        }
        text.append(buf, static_cast<size_t>(n));
    }
}

std::string TemporaryOf(const std::string& path) { return path + ".tmp"; }

bool ReplaceFile(const std::string& path, const std::string& text, std::string& reason) {
    const std::string tmp = TemporaryOf(path);
    FileHandle f = CreateFreshFile(tmp, reason);
    if (!f.IsOpen()) return false;
    // From here on the temporary file is ours to remove.
    auto fail = [&](int err) {
        reason = std::strerror(err);
        f.Close();
        ::unlink(tmp.c_str());
        return false;
    };
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(f.Fd(), p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // On disk before the rename, or a power cut could leave the new name on empty data.
    if (::fsync(f.Fd()) != 0) return fail(errno);
    if (!f.Close()) return fail(errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno);
    // The rename itself lasts once the folder is flushed. Some file systems cannot sync a
    // folder; the new file is complete either way, so that is not a failed write.
    FileHandle dir(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) ::fsync(dir.Fd());
    return true;
}

}  // namespace engine
