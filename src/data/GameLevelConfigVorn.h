#pragma once
// GameLevelConfigVorn: the fixed tables of the game, built once on first use and only read
// afterwards: the shape and obstacle catalogues and the localised text table.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/BlockShapeMapVorn.h"
#include "data/LanguageTxt.h"

namespace sg {

class GameLevelConfigVorn final {
 public:
  GameLevelConfigVorn() = delete;

  /// Shape catalogue, keys 1..65.
  static const std::map<int, BlockShapeMapVorn>& ShapeMap();
  /// Obstacle catalogue, keys 1..14.
  static const std::map<int, BlockShapeMapVorn>& ObsMap();
  /// Localised texts by key.
  static const std::map<std::string, LanguageTxt, std::less<>>& language();
  /// Keys of `language` in the order the rows were added.
  static const std::vector<std::string>& languageKeys();

  /// A catalogue entry, or null for an id that is not in the catalogue.
  static const BlockShapeMapVorn* FindShape(int shapeId);
  static const BlockShapeMapVorn* FindObstacle(int obstacleId);

  /// The text for `key` in the current language: Chinese when the language is 1, English for
  /// any other value; "" for a key that is not in the table.
  static std::string Getlanguage(std::string_view key);

  /// Where the current language comes from. GameMgr installs a getter for its `language`;
  /// until then the language set with SetLanguage (default 1, Chinese) is used.
  using LanguageSource = int (*)();
  static void SetLanguageSource(LanguageSource source);
  static void SetLanguage(int language);
  static int CurrentLanguage();
  /// Whether the game has given its language source yet (the boot component does).
  static bool HasLanguageSource();

  /// The mask-to-cell rule: cut `mask` into rows of `rowLength`, walk rows upwards and each row
  /// left to right; the first '1' is (0, 0), every other '1' is its offset from it.
  static std::vector<Vec2i> CellsFromMask(std::string_view mask, int rowLength);
};

}  // namespace sg
