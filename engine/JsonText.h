#pragma once
// Strict reading of JSON text that comes from outside (the save file, scripts): exactly one
// value and nothing after it, no NUL byte, and a bounded nesting depth, so a hostile file is
// refused instead of crashing the reader. Reading takes time and memory in proportion to the
// text: the values land in one flat list in the text's order, not in a tree of allocations.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Far deeper than any file the game writes or reads, far shallower than the stack allows.
inline constexpr int kMaxJsonDepth = 64;

class JsonDocument;

// What a value is; a whole number is kept apart from other numbers, to stay exact.
enum class JsonKind : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

// One value of a JsonDocument, or no value (what a missing key finds). A light handle, valid
// while its document lives and is not parsed again. A reader of the wrong kind gives nothing.
class JsonValue {
public:
    class Iterator;

    JsonValue() = default;

    bool Exists() const { return doc_ != nullptr; }
    bool IsNull() const { return Is(JsonKind::Null); }
    bool IsBool() const { return Is(JsonKind::Bool); }
    bool IsNumber() const { return Is(JsonKind::Integer) || Is(JsonKind::Unsigned) || Is(JsonKind::Float); }
    bool IsString() const { return Is(JsonKind::String); }
    bool IsArray() const { return Is(JsonKind::Array); }
    bool IsObject() const { return Is(JsonKind::Object); }

    std::optional<bool> AsBool() const;
    // A number written without fraction or exponent that fits 64 bits signed.
    std::optional<int64_t> AsInteger() const;
    // Any number.
    std::optional<double> AsNumber() const;
    std::optional<std::string_view> AsString() const;

    // An array's elements or an object's members, in the text's order; 0 for anything else.
    size_t Size() const;
    Iterator begin() const;
    Iterator end() const;
    // An object's member of that name (the last one, should the text name it twice).
    JsonValue Find(std::string_view key) const;
    // An object member's name, for a value its object's iteration gave.
    std::string_view Key() const;

private:
    friend class JsonDocument;
    JsonValue(const JsonDocument* doc, uint32_t index) : doc_(doc), index_(index) {}
    bool Is(JsonKind kind) const;
    bool IsContainer() const { return IsArray() || IsObject(); }

    const JsonDocument* doc_ = nullptr;
    uint32_t index_ = 0;
};

class JsonValue::Iterator {
public:
    JsonValue operator*() const { return JsonValue(doc_, index_); }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

private:
    friend class JsonValue;
    Iterator(const JsonDocument* doc, uint32_t index) : doc_(doc), index_(index) {}

    const JsonDocument* doc_;
    uint32_t index_;
};

class JsonDocument {
public:
    // Reads `text`; false (the document left empty) when it is not exactly one JSON value
    // nested at most `maxDepth` arrays and objects deep, holds a NUL byte or is 512 MB or
    // more (the readers of outside files stop at far less).
    bool Parse(const std::string& text, int maxDepth = kMaxJsonDepth);
    // The value read; no value before a successful parse.
    JsonValue Root() const { return nodes_.empty() ? JsonValue() : JsonValue(this, 0); }

private:
    friend class JsonValue;
    friend class JsonValue::Iterator;
    friend class JsonReader;

    // One value; an array or object is followed by the nodes inside it.
    struct Node {
        uint32_t keyOffset = 0;  // a member's name, in `strings_`
        uint32_t keyLength : 29 = 0;
        JsonKind kind : 3 = JsonKind::Null;
        union {
            bool boolean;
            int64_t integer;
            uint64_t unsignedInteger;
            double number;
            struct {
                uint32_t offset, length;  // in `strings_`
            } text;
            struct {
                uint32_t end;    // one past the last node inside
                uint32_t count;  // elements or members
            } box;
        };
        Node() : integer(0) {}
    };

    const Node& At(uint32_t index) const { return nodes_[index]; }
    std::string_view Text(uint32_t offset, uint32_t length) const { return {strings_.data() + offset, length}; }

    std::vector<Node> nodes_;
    std::string strings_;
};

inline bool JsonValue::Is(JsonKind kind) const { return doc_ && doc_->At(index_).kind == kind; }

inline std::optional<bool> JsonValue::AsBool() const {
    if (!IsBool()) return std::nullopt;
    return doc_->At(index_).boolean;
}

inline std::optional<int64_t> JsonValue::AsInteger() const {
    if (Is(JsonKind::Integer)) return doc_->At(index_).integer;
    if (Is(JsonKind::Unsigned) && doc_->At(index_).unsignedInteger <= uint64_t(std::numeric_limits<int64_t>::max()))
        return static_cast<int64_t>(doc_->At(index_).unsignedInteger);
    return std::nullopt;
}

inline std::optional<double> JsonValue::AsNumber() const {
    if (Is(JsonKind::Integer)) return static_cast<double>(doc_->At(index_).integer);
    if (Is(JsonKind::Unsigned)) return static_cast<double>(doc_->At(index_).unsignedInteger);
    if (Is(JsonKind::Float)) return doc_->At(index_).number;
    return std::nullopt;
}

inline std::optional<std::string_view> JsonValue::AsString() const {
    if (!IsString()) return std::nullopt;
    const auto& n = doc_->At(index_);
    return doc_->Text(n.text.offset, n.text.length);
}

inline size_t JsonValue::Size() const { return IsContainer() ? doc_->At(index_).box.count : 0; }

inline JsonValue::Iterator JsonValue::begin() const { return Size() ? Iterator(doc_, index_ + 1) : end(); }

// Anything but an array or object iterates as empty.
inline JsonValue::Iterator JsonValue::end() const {
    return Iterator(doc_, IsContainer() ? doc_->At(index_).box.end : index_);
}

inline JsonValue::Iterator& JsonValue::Iterator::operator++() {
    const auto& n = doc_->At(index_);
    index_ = n.kind == JsonKind::Array || n.kind == JsonKind::Object ? n.box.end : index_ + 1;
    return *this;
}

inline std::string_view JsonValue::Key() const {
    if (!doc_) return {};
    const auto& n = doc_->At(index_);
    return doc_->Text(n.keyOffset, n.keyLength);
}

}  // namespace engine
