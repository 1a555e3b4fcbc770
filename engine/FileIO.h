#pragma once
// Reading and replacing small files so that hostile paths cannot hang a start and a crash or
// power cut never leaves a half-written file behind.
#include <string>

namespace engine {

enum class ReadStatus { Read, Missing, Unreadable };

// Reads a whole regular file. Anything else at the path (a FIFO, a device, a folder) is
// Unreadable without being waited on; a path that names nothing is Missing.
ReadStatus ReadRegularFile(const std::string& path, std::string& text);

// The folder part of a path: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

// Writes `text` to <path>.tmp, flushes it to disk, renames it over `path` and flushes the
// folder, so `path` holds either the old or the new text. False with the system's reason;
// the temporary file is removed then.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& reason);

}  // namespace engine
