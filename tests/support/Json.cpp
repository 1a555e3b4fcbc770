/*
 * Wraps nlohmann's parser for plain and key-ordered values.
 */
#include "support/Json.h"

namespace testing_support {

nlohmann::json ParseJson(const std::string& text) { return nlohmann::json::parse(text); }

nlohmann::ordered_json ParseOrderedJson(const std::string& text) { return nlohmann::ordered_json::parse(text); }

nlohmann::ordered_json ParseOrderedJsonOrDiscarded(const std::string& text) {
    // The nullptr is the parser callback, passed only to reach the exceptions flag.
    return nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace testing_support
