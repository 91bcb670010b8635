#pragma once
// The JSON library, as the engine layer offers it to the tools around the game (scenario files
// and state dumps). Key order is kept, so dumps read in the order they were written.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace sg {

using Json = nlohmann::ordered_json;

/// A JSON document handed to the game (a scenario, a prototype scene): nothing when it nests
/// deeper than `maxNesting` or is not JSON, with `error` saying why on one line.
std::optional<Json> ParseJsonDocument(std::string_view text, int maxNesting, std::string& error);

/// The text with its line breaks made spaces, so an error quoting input stays one log line.
std::string OneLine(std::string text);

}  // namespace sg
