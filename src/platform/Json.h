#pragma once
// The JSON library, as the engine layer offers it to the tools around the game (scenario files
// and state dumps). Key order is kept, so dumps read in the order they were written.

#include <nlohmann/json.hpp>

namespace sg {

using Json = nlohmann::ordered_json;

}  // namespace sg
