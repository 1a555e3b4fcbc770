#pragma once
// The engine's log: single lines at info, warning and error level to standard error.
// Tests capture the lines with Log::Capture.
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    // While a Capture lives, lines are collected (and still printed unless `quiet`).
    class Capture {
    public:
        explicit Capture(bool quiet = true);
        ~Capture();
        const std::vector<LogLine>& Lines() const { return lines_; }
        bool Contains(LogLevel level, const std::string& text) const;
        int Count(LogLevel level, const std::string& text) const;

    private:
        friend class Log;
        std::vector<LogLine> lines_;
        bool quiet_;
        Capture* previous_;
    };

    // `text` with control characters escaped (\n, \r, \t, \xNN), so text echoed from input
    // can never split a line or drive the terminal. Every printed line goes through it.
    static std::string OneLine(const std::string& text);

    // Silences printing of info lines (headless runs keep warnings and errors).
    static void SetPrintInfo(bool on);

private:
    static Capture*& Current();
};

}  // namespace engine
