/*
 * Turns level text or a level file into a Puzzle in two steps, parsing and then Puzzle::FromLevel,
 * stopping at the first step that yields nothing.
 */
#include "LevelFile.h"

#include <fstream>
#include <sstream>

#include "data/LevelConfigReader.h"

namespace sg::levels {

std::optional<Puzzle> PuzzleFromText(const std::string& text, std::string& error) {
  const auto level = ParseLevelConfig(text, error);
  if (!level) return std::nullopt;
  return Puzzle::FromLevel(*level, error);
}

std::optional<LevelConfig> LoadLevelConfig(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open file";
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file inserts nothing, so the parser is then handed an empty string.
  text << in.rdbuf();
  return ParseLevelConfig(text.str(), error);
}

std::optional<Puzzle> LoadPuzzle(const std::string& path, std::string& error) {
  const auto level = LoadLevelConfig(path, error);
  if (!level) return std::nullopt;
  return Puzzle::FromLevel(*level, error);
}

}  // namespace sg::levels
