#pragma once
#include <string>

namespace engine {

// The app's persistent data folder: by default the user's data folder under the app's
// name, overridable (tests, --data-dir). Created when missing.
class DataDir {
public:
    static void Override(const std::string& path);
    // The folder path, without a trailing slash. Creates it when missing; on failure the
    // path is still returned (writes to it will fail and say so).
    static std::string Path();
    // The same path, without creating anything.
    static std::string Location();
    // True when the folder exists or could be created, and a file can be written in it.
    static bool EnsureWritable(std::string* error);
};

}  // namespace engine
