#pragma once
// Strict reading of JSON text that comes from outside (the save file, scripts): one value and
// nothing after it, and a bounded nesting depth, so a hostile file is refused instead of
// crashing the reader.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Far deeper than any file the game writes or reads, far shallower than the stack allows.
inline constexpr int kMaxJsonDepth = 64;

// Parses `text` into `out`; false (out discarded) when it is not exactly one JSON value.
template <class Json>
bool ParseJsonText(const std::string& text, Json& out, int maxDepth = kMaxJsonDepth) {
    // The parser takes a NUL byte for the end of the input; JSON never holds a raw one.
    if (text.find('\0') != std::string::npos) return false;
    bool tooDeep = false;
    typename Json::parser_callback_t limit = [&](int depth, typename Json::parse_event_t event, Json&) {
        if (event != Json::parse_event_t::object_start && event != Json::parse_event_t::array_start) return true;
        if (depth < maxDepth) return true;
        // Refusing the value skips it without building it; the whole text is refused below.
        tooDeep = true;
        return false;
    };
    out = Json::parse(text, limit, /*allow_exceptions=*/false);
    return !tooDeep && !out.is_discarded();
}

}  // namespace engine
