#pragma once
// Files the game reads or writes at paths from outside (the data folder, command-line flags):
// no open ever waits on a FIFO or a device, only regular files are read or appended to, and
// a crash or power cut never leaves a half-written file behind.
#include <cstddef>
#include <limits>
#include <string>

namespace engine {

// An open file descriptor, closed when it goes; -1 when the open failed.
class FileHandle {
public:
    explicit FileHandle(int fd = -1) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // Closes now; false with errno set when the close reports an error (a lost write).
    bool Close();

private:
    int fd_;
};

// Opens a regular file with open(2) `flags` (O_RDONLY, or O_WRONLY | O_APPEND | O_CREAT ...).
// Anything else at the path (a FIFO, a device, a folder) is refused as "not a regular file"
// without being waited on or read: it is looked at before the open, and the open itself
// cannot block and is checked again on the opened file.
FileHandle OpenRegularFile(const std::string& path, int flags, std::string& reason);

// Creates `path` as a new, empty regular file for writing. Whatever is in its place (a file an
// earlier run left, a FIFO, a link) is removed first, and the new file is made exclusively,
// never through a link, so nothing but this file is ever written.
FileHandle CreateFreshFile(const std::string& path, std::string& reason);

enum class ReadStatus { Read, Missing, NotRegular, TooLarge, Unreadable };

// Reads a whole regular file of at most `maxBytes`. A path that names nothing is Missing;
// anything else at the path is NotRegular, without being waited on.
ReadStatus ReadRegularFile(const std::string& path, std::string& text,
                           size_t maxBytes = std::numeric_limits<size_t>::max());

// The folder part of a path: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

// Whether two paths name the same file: the same device and inode when both exist (through
// symbolic and hard links), otherwise the same name in the same folder once both are resolved.
bool SameFile(const std::string& a, const std::string& b);

// The temporary file ReplaceFile writes `path` through: <path>.tmp.
std::string TemporaryOf(const std::string& path);

// Writes `text` to <path>.tmp (made afresh, see CreateFreshFile), flushes it to disk, renames
// it over `path` and flushes the folder, so `path` holds either the old or the new text. False
// with the system's reason; the temporary file is removed then.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& reason);

}  // namespace engine
