// Text from outside as the readers take it and quote it back. A JSON text is
// taken nested no deeper than a few levels, checked before the parser builds
// a value: the JSON library's parser keeps its own stack, but copying and
// writing a value recurse once a level, so a 100,000-deep line would end the
// program with an overflowed stack. A value quoted back to its sender (in an
// answer, an error cell, a message) is quoted short.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace arcwell::app {

// Far deeper than any shot object (an Open Connect message is two levels, a
// result with its inputs three), far shallower than a stack runs out.
constexpr std::size_t jsonDepthLimit = 32;

// "nested deeper than 32 levels" when `text` opens more than jsonDepthLimit
// arrays and objects inside each other (brackets within strings do not
// count), else nothing. Linear, without recursion; a malformed text is left
// for the parser to refuse.
std::optional<std::string> jsonTooDeep(std::string_view text);

// At most `limit` bytes of `text`, "..." marking a cut, cut on a character
// boundary.
std::string excerpt(std::string_view text, std::size_t limit = 40);

// The JSON library's message for a parse error without its tag
// ("[json.exception.parse_error.101] "), and cut short: it quotes the token it
// stopped at, which may be a whole long string.
std::string jsonErrorText(const std::exception& error);

// A received value as an error message names it: a string quoted and cut
// short, a number or literal as written, "an array" or "an object".
template <class Json>
std::string describeJson(const Json& value)
{
    if (value.is_array()) {
        return "an array";
    }
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_string()) {
        return "\"" + excerpt(value.template get_ref<const std::string&>()) + "\"";
    }
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace arcwell::app
