// The strict JSON reader against nlohmann's parser on any bytes: both take the same texts
// (those without a NUL byte, nested at most 64 deep) and read the same values from them.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"

namespace {

using Json = nlohmann::json;

// Counts the deepest nesting while nlohmann's parser reads the text, without building it.
struct Depth : nlohmann::json_sax<Json> {
    // `open` is the nesting at the current position; `deepest` only grows, and is what the depth
    // limit is checked against.
    int open = 0, deepest = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --open, true; }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return --open, true; }
    // Returning false makes sax_parse report the text as refused.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
    bool Open() {
        // For [[],[]] open runs 1, 2, 1, 2, 1, 0, and deepest stays 2.
        if (++open > deepest) deepest = open;
        return true;
    }
};

// Compares by the type nlohmann gave the value, recursing into arrays and objects; the first
// difference ends it with false.
bool Same(const Json& a, engine::JsonValue b) {
    switch (a.type()) {
        case Json::value_t::null: return b.IsNull();
        case Json::value_t::boolean: return b.AsBool() == a.get<bool>();
        case Json::value_t::number_integer: return b.AsInteger() == a.get<int64_t>();
        // nlohmann stores integers without a minus sign as unsigned, so this case takes most whole
        // numbers, 0 included.
        case Json::value_t::number_unsigned: {
            const uint64_t u = a.get<uint64_t>();
            if (u <= uint64_t(INT64_MAX)) return b.AsInteger() == int64_t(u);
            // 9223372036854775808 is one above INT64_MAX: the reader must not offer it as an
            // integer, only as the nearest double.
            return !b.AsInteger() && b.AsNumber() == double(u);
        }
        // A number written as 1.0 is a float to nlohmann, so the reader must not pass it off as
        // the integer 1.
        case Json::value_t::number_float: return !b.AsInteger() && b.AsNumber() == a.get<double>();
        case Json::value_t::string: return b.AsString() == std::string_view(a.get_ref<const std::string&>());
        case Json::value_t::array: {
            // Equal sizes are checked first so that `it` can't run past the end of `a` in the
            // loop.
            if (!b.IsArray() || b.Size() != a.size()) return false;
            auto it = a.begin();
            for (const engine::JsonValue item : b)
                if (!Same(*it++, item)) return false;
            return true;
        }
        case Json::value_t::object: {
            // nlohmann keeps the last member of a name, as Find does.
            if (!b.IsObject()) return false;
            // The set folds repeated names: {"x":1,"x":2} has two members but one name, matching
            // the single entry nlohmann keeps.
            std::set<std::string_view> names;
            for (const engine::JsonValue member : b) names.insert(member.Key());
            if (names.size() != a.size()) return false;
            for (const auto& [key, value] : a.items())
                if (!Same(value, b.Find(key))) return false;
            return true;
        }
        default: return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Depth depth;
    // The order matters: depth.deepest is read only after sax_parse has filled it in.
    const bool expected = text.find('\0') == std::string::npos && Json::sax_parse(text, &depth) &&
                          depth.deepest <= engine::kMaxJsonDepth;
    engine::JsonDocument doc;
    // Fails in both directions, on a text wrongly accepted as well as one wrongly refused.
    if (doc.Parse(text) != expected) std::abort();
    // Json::parse throws on malformed text, so it runs only on texts already known to be valid.
    if (expected && !Same(Json::parse(text), doc.Root())) std::abort();
    return 0;
}
