#include "engine/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/LargeReserve.h"

namespace engine {

// Reads JSON text (RFC 8259) into the document's list in one pass. The open containers are a
// stack of their own, so nothing recurses, and nothing already read is searched or moved: a
// container's node is patched with its end and count when it closes.
class JsonReader {
public:
    using Node = JsonDocument::Node;

    JsonReader(JsonDocument& doc, const std::string& text, int maxDepth)
        : doc_(doc), p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    bool Read() {
        // A byte order mark may lead the text.
        if (end_ - p_ >= 3 && p_[0] == '\xEF' && p_[1] == '\xBB' && p_[2] == '\xBF') p_ += 3;
        for (;;) {
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '{' || *p_ == '[') {
                const char close = *p_ == '{' ? '}' : ']';
                if (static_cast<int>(open_.size()) >= maxDepth_) return false;
                ++p_;
                Add(close == '}' ? JsonKind::Object : JsonKind::Array);
                open_.push_back(static_cast<uint32_t>(doc_.nodes_.size() - 1));
                SkipSpace();
                if (p_ == end_ || *p_ != close) {
                    // Not empty: its first value comes next.
                    if (close == '}' && !Key()) return false;
                    continue;
                }
                ++p_;
                Close();
            } else if (!Scalar()) {
                return false;
            }
            // After a value: close what ends here, until a comma asks for the next value.
            for (;;) {
                SkipSpace();
                if (open_.empty()) return p_ == end_;
                if (p_ == end_) return false;
                const bool inObject = doc_.nodes_[open_.back()].kind == JsonKind::Object;
                if (*p_ == ',') {
                    ++p_;
                    if (inObject && !Key()) return false;
                    break;
                }
                if (*p_ != (inObject ? '}' : ']')) return false;
                ++p_;
                Close();
            }
        }
    }

private:
    bool Scalar() {
        switch (*p_) {
            case '"': {
                uint32_t offset, length;
                if (!String(offset, length)) return false;
                Add(JsonKind::String).text = {offset, length};
                return true;
            }
            case 't': return Literal("true", JsonKind::Bool, true);
            case 'f': return Literal("false", JsonKind::Bool, false);
            case 'n': return Literal("null", JsonKind::Null, false);
            default: return Number();
        }
    }

    bool Literal(std::string_view word, JsonKind kind, bool value) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        Add(kind).boolean = value;
        return true;
    }

    // A member's name and its colon; the value follows.
    bool Key() {
        SkipSpace();
        if (p_ == end_ || *p_ != '"' || !String(keyOffset_, keyLength_)) return false;
        SkipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        return true;
    }

    Node& Add(JsonKind kind) {
        if (!open_.empty()) doc_.nodes_[open_.back()].box.count += 1;
        Node& n = doc_.nodes_.emplace_back();
        n.kind = kind;
        n.keyOffset = keyOffset_;
        n.keyLength = keyLength_;
        keyOffset_ = keyLength_ = 0;
        return n;
    }

    void Close() {
        doc_.nodes_[open_.back()].box.end = static_cast<uint32_t>(doc_.nodes_.size());
        open_.pop_back();
    }

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?  A whole number that fits 64 bits (signed
    // when negative) is kept exact; any other is a double.
    bool Number() {
        const char* start = p_;
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        auto digit = [this] { return p_ != end_ && *p_ >= '0' && *p_ <= '9'; };
        if (!digit()) return false;
        uint64_t whole = 0;
        bool fits = true;
        if (*p_ == '0') {
            ++p_;
        } else {
            for (; digit(); ++p_) {
                const uint64_t d = static_cast<uint64_t>(*p_ - '0');
                if (whole > (std::numeric_limits<uint64_t>::max() - d) / 10) fits = false;
                whole = whole * 10 + d;
            }
        }
        bool isFloat = false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (!digit()) return false;
            while (digit()) ++p_;
            isFloat = true;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digit()) return false;
            while (digit()) ++p_;
            isFloat = true;
        }
        if (!isFloat && fits && !negative) {
            Add(JsonKind::Unsigned).unsignedInteger = whole;
            return true;
        }
        constexpr uint64_t kMinMagnitude = uint64_t(std::numeric_limits<int64_t>::max()) + 1;
        if (!isFloat && fits && whole <= kMinMagnitude) {
            Add(JsonKind::Integer).integer = whole == kMinMagnitude ? std::numeric_limits<int64_t>::min()
                                                                : -static_cast<int64_t>(whole);
            return true;
        }
        double v = 0;
        const auto [rest, ec] = std::from_chars(start, p_, v);
        if (ec == std::errc::result_out_of_range) {
            // Too small for a double reads as (nearly) zero; too large is refused.
            v = std::strtod(std::string(start, p_).c_str(), nullptr);
            if (!std::isfinite(v)) return false;
        } else if (ec != std::errc() || rest != p_) {
            return false;
        }
        Add(JsonKind::Float).number = v;
        return true;
    }

    // A quoted string, its escapes decoded, appended to the document's strings. Control
    // characters must be escaped and the bytes must be well-formed UTF-8.
    bool String(uint32_t& offset, uint32_t& length) {
        std::string& out = doc_.strings_;
        offset = static_cast<uint32_t>(out.size());
        ++p_;  // the opening quote
        for (;;) {
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            out.append(run, p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                length = static_cast<uint32_t>(out.size() - offset);
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (!Utf8(out)) {
                return false;
            }
        }
    }

    bool Escape(std::string& out) {
        ++p_;
        if (p_ == end_) return false;
        const char c = *p_++;
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        uint32_t code;
        if (!Hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate pairs with the low one that must follow.
            uint32_t low;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    bool Hex4(uint32_t& code) {
        if (end_ - p_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i, ++p_) {
            const char c = *p_;
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0) return false;
            code = code * 16 + static_cast<uint32_t>(d);
        }
        return true;
    }

    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One multi-byte character, copied when well-formed (no overlong form, no surrogate,
    // nothing past U+10FFFF).
    bool Utf8(std::string& out) {
        const auto* b = reinterpret_cast<const unsigned char*>(p_);
        const size_t left = static_cast<size_t>(end_ - p_);
        auto tail = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
            return i < left && b[i] >= lo && b[i] <= hi;
        };
        size_t n = 0;
        if (b[0] >= 0xC2 && b[0] <= 0xDF) n = tail(1) ? 2 : 0;
        else if (b[0] == 0xE0) n = tail(1, 0xA0) && tail(2) ? 3 : 0;
        else if ((b[0] >= 0xE1 && b[0] <= 0xEC) || b[0] == 0xEE || b[0] == 0xEF) n = tail(1) && tail(2) ? 3 : 0;
        else if (b[0] == 0xED) n = tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;
        else if (b[0] == 0xF0) n = tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
        else if (b[0] >= 0xF1 && b[0] <= 0xF3) n = tail(1) && tail(2) && tail(3) ? 4 : 0;
        else if (b[0] == 0xF4) n = tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
        if (n == 0) return false;
        out.append(p_, n);
        p_ += n;
        return true;
    }

    JsonDocument& doc_;
    const char* p_;
    const char* const end_;
    const int maxDepth_;
    std::vector<uint32_t> open_;  // the containers not closed yet, outermost first
    uint32_t keyOffset_ = 0, keyLength_ = 0;  // the name for the next value, inside an object
};

bool JsonDocument::Parse(const std::string& text, int maxDepth) {
    nodes_.clear();
    strings_.clear();
    // JSON never holds a raw NUL byte. Key lengths are kept in 29 bits.
    if (text.find('\0') != std::string::npos || text.size() >= (size_t(1) << 29)) return false;
    // Every value but the first takes a byte and follows a separator, so the list never grows
    // while reading (room that goes unused is never touched), nor do the strings.
    ReserveLarge(nodes_, text.size() / 2 + 1);
    ReserveLarge(strings_, text.size());
    if (JsonReader(*this, text, maxDepth).Read()) return true;
    nodes_.clear();
    strings_.clear();
    return false;
}

JsonValue JsonValue::Find(std::string_view key) const {
    JsonValue found;
    if (!IsObject()) return found;
    for (JsonValue member : *this)
        if (member.Key() == key) found = member;
    return found;
}

}  // namespace engine
