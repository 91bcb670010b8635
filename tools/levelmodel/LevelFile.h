#pragma once
// Reading a level file from disk into a puzzle, with the game's own level reader.

#include <optional>
#include <string>

#include "Puzzle.h"

namespace sg::levels {

/// The puzzle of a level file, or nothing with a one-line reason (unreadable file, not a level
/// the game can load, or a level the rules model cannot play).
std::optional<Puzzle> LoadPuzzle(const std::string& path, std::string& error);
/// The level record as the game reads it, or nothing with a one-line reason.
std::optional<LevelConfig> LoadLevelConfig(const std::string& path, std::string& error);
/// The same from level text already in memory.
std::optional<Puzzle> PuzzleFromText(const std::string& text, std::string& error);

}  // namespace sg::levels
