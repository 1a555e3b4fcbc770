#pragma once
// JSON text the tests read back (state reports, saves, journals), parsed in one place: each
// test program would otherwise compile nlohmann's whole parser into its own code, once for
// each kind of text it hands it.
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

// As nlohmann::json::parse: throws on text that is not JSON.
nlohmann::json ParseJson(const std::string& text);
// With the objects' keys in the order the text holds them.
nlohmann::ordered_json ParseOrderedJson(const std::string& text);
// The same, but a discarded value (is_discarded()) for text that is not JSON.
nlohmann::ordered_json ParseOrderedJsonOrDiscarded(const std::string& text);

}  // namespace testing_support
