/*
 * Sends each log line to the innermost live Capture, if there is one, and then to standard error
 * unless that capture is quiet or info printing is off. Captures nest through previous_, so they
 * must be destroyed in reverse order of creation.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

namespace {
bool gPrintInfo = true;
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

Log::Capture*& Log::Current() {
    static Capture* current = nullptr;
    return current;
}

void Log::SetPrintInfo(bool on) { gPrintInfo = on; }

void Log::Write(LogLevel level, const std::string& text) {
    Capture* c = Current();
    // Stored unescaped and before the info switch is checked, so Contains and Count compare with
    // the text exactly as passed in.
    if (c) c->lines_.push_back({level, text});
    if (c && c->quiet_) return;
    if (level == LogLevel::Info && !gPrintInfo) return;
    std::fprintf(stderr, "[%s] %s\n", Prefix(level), OneLine(text).c_str());
}

std::string Log::OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and get escaped as
        // control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            // Four characters and the terminator: byte 0x1b gives \x1b.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

Log::Capture::Capture(bool quiet) : quiet_(quiet), previous_(Current()) { Current() = this; }
Log::Capture::~Capture() { Current() = previous_; }

bool Log::Capture::Contains(LogLevel level, const std::string& text) const { return Count(level, text) > 0; }

int Log::Capture::Count(LogLevel level, const std::string& text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level && l.text == text) ++n;
    return n;
}

}  // namespace engine
