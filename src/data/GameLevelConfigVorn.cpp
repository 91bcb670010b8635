/*
 * Holds the fixed tables of shapes, obstacles and texts and answers look-ups by id or key. Each
 * table is a function-local static, built on first use and constant afterwards, so the pointers
 * and references handed out stay valid until the program shuts down. The language is decided anew
 * at each text look-up, where an installed source function takes precedence over the stored
 * number. CellsFromMask stands apart from the tables: it works cells out from a mask instead of
 * reading a catalogue entry.
 */
#include "data/GameLevelConfigVorn.h"

namespace sg {
namespace {

using Catalogue = std::map<int, BlockShapeMapVorn>;

// Each cell list keeps its own order: most follow the mask rule (CellsFromMask) exactly, a few
// list the same cells in another order, and placed pieces derive their cell lists from it.
const Catalogue& BuildShapeMap() {
  // An entry gives width, height, mask and offsets. Shape 7 has rows 010, 111, 010: its first '1'
  // is in column 1 of row 0, so column 0 of row 1 becomes (-1, 1). x offsets can thus be negative,
  // while y offsets cannot, since no covered cell lies in a row before the first one. Shape 2
  // shows a differing order: it lists (0, 1) before (1, 0), where the mask rule gives (1, 0)
  // first. Keep (0, 0) in front when editing; ObsEntity skips the first offset of an obstacle on
  // that ground.
  static const Catalogue map{
      {1, {1, 1, "1", {{0, 0}}}},
      {2, {2, 2, "1111", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}}},
      {3, {1, 2, "11", {{0, 0}, {0, 1}}}},
      {4, {2, 1, "11", {{0, 0}, {1, 0}}}},
      {5, {1, 3, "111", {{0, 0}, {0, 1}, {0, 2}}}},
      {6, {3, 1, "111", {{0, 0}, {1, 0}, {2, 0}}}},
      {7, {3, 3, "010111010", {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}}}},
      {8, {3, 2, "111100", {{0, 0}, {1, 0}, {2, 0}, {0, 1}}}},
      {9, {2, 3, "110101", {{0, 0}, {1, 0}, {1, 1}, {1, 2}}}},
      {10, {3, 2, "001111", {{0, 0}, {0, 1}, {-1, 1}, {-2, 1}}}},
      {11, {2, 3, "101011", {{0, 0}, {0, 1}, {0, 2}, {1, 2}}}},
      {12, {3, 2, "111001", {{0, 0}, {1, 0}, {2, 0}, {2, 1}}}},
      {13, {2, 3, "111010", {{0, 0}, {1, 0}, {0, 1}, {0, 2}}}},
      {14, {3, 2, "100111", {{0, 0}, {0, 1}, {1, 1}, {2, 1}}}},
      {15, {2, 3, "010111", {{0, 0}, {0, 1}, {0, 2}, {-1, 2}}}},
      {16, {3, 2, "111010", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}}},
      {17, {2, 3, "101110", {{0, 0}, {0, 1}, {1, 1}, {0, 2}}}},
      {18, {2, 3, "011101", {{0, 0}, {-1, 1}, {0, 1}, {0, 2}}}},
      {19, {3, 2, "010111", {{0, 0}, {-1, 1}, {0, 1}, {1, 1}}}},
      {20, {2, 2, "1011", {{0, 0}, {0, 1}, {1, 1}}}},
      {21, {2, 2, "1110", {{0, 0}, {1, 0}, {0, 1}}}},
      {22, {2, 2, "0111", {{0, 0}, {0, 1}, {-1, 1}}}},
      {23, {2, 2, "1101", {{0, 0}, {1, 0}, {1, 1}}}},
      {24, {1, 1, "1", {{0, 0}}}},
      {25, {2, 2, "1111", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}}},
      {26, {1, 2, "11", {{0, 0}, {0, 1}}}},
      {27, {2, 1, "11", {{0, 0}, {1, 0}}}},
      {28, {1, 3, "111", {{0, 0}, {0, 1}, {0, 2}}}},
      {29, {3, 1, "111", {{0, 0}, {1, 0}, {2, 0}}}},
      {30, {3, 3, "010111010", {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}}}},
      {31, {3, 2, "111100", {{0, 0}, {1, 0}, {2, 0}, {0, 1}}}},
      {32, {2, 3, "101011", {{0, 0}, {0, 1}, {0, 2}, {1, 2}}}},
      {33, {3, 2, "001111", {{0, 0}, {0, 1}, {-1, 1}, {-2, 1}}}},
      {34, {2, 3, "110101", {{0, 0}, {1, 0}, {1, 1}, {1, 2}}}},
      {35, {3, 2, "100111", {{0, 0}, {0, 1}, {1, 1}, {2, 1}}}},
      {36, {3, 2, "100111", {{0, 0}, {0, 1}, {1, 1}, {2, 1}}}},
      {37, {3, 2, "111001", {{0, 0}, {1, 0}, {2, 0}, {2, 1}}}},
      {38, {2, 3, "010111", {{0, 0}, {0, 1}, {0, 2}, {-1, 2}}}},
      {39, {3, 2, "111010", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}}},
      {40, {2, 3, "101110", {{0, 0}, {0, 1}, {1, 1}, {0, 2}}}},
      {41, {3, 2, "010111", {{0, 0}, {-1, 1}, {0, 1}, {1, 1}}}},
      {42, {2, 3, "011101", {{0, 0}, {-1, 1}, {0, 1}, {0, 2}}}},
      {43, {2, 2, "1011", {{0, 0}, {0, 1}, {1, 1}}}},
      {44, {2, 2, "1110", {{0, 0}, {1, 0}, {0, 1}}}},
      {45, {2, 2, "1101", {{0, 0}, {1, 0}, {1, 1}}}},
      {46, {2, 2, "0111", {{0, 0}, {0, 1}, {-1, 1}}}},
      {47, {3, 2, "111111", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}}},
      {48, {2, 3, "111111", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}}},
      {49, {3, 3, "111111111", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}}},
      {50, {4, 2, "11111000", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}}}},
      {51, {2, 4, "10101011", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}}},
      {52, {2, 4, "11010101", {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}}},
      {53, {4, 2, "00011111", {{0, 0}, {0, 1}, {-1, 1}, {-2, 1}, {-3, 1}}}},
      {54, {4, 2, "11110001", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}}},
      {55, {4, 2, "10001111", {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}}},
      {56, {2, 4, "11101010", {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {0, 3}}}},
      {57, {2, 4, "01010111", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {-1, 3}}}},
      {58, {2, 4, "11111111", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}}}},
      {59, {4, 2, "11111111", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}}},
      {60, {3, 4, "111111111111", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}}}},
      {61, {4, 3, "111111111111", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}}},
      {62, {3, 3, "100111100", {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}}},
      {63, {3, 3, "111010010", {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}}}},
      {64, {3, 3, "010010111", {{0, 0}, {0, 1}, {-1, 2}, {0, 2}, {1, 2}}}},
      {65, {3, 3, "001111001", {{0, 0}, {0, 1}, {-2, 1}, {-1, 1}, {0, 2}}}},
  };
  return map;
}

// Obstacle width is the mask's row length; height follows from the mask length.
const Catalogue& BuildObsMap() {
  // Obstacle ids are numbered apart from shape ids: obstacle 3 covers two cells side by side in x,
  // shape 3 two cells in y. As an example of the size rule, obstacle 10 has rows of 3 and a mask
  // of 24 characters, hence height 8.
  static const Catalogue map{
      {1, {1, 1, "1", {{0, 0}}}},
      {2, {1, 2, "11", {{0, 0}, {0, 1}}}},
      {3, {2, 1, "11", {{0, 0}, {1, 0}}}},
      {4, {1, 3, "111", {{0, 0}, {0, 1}, {0, 2}}}},
      {5, {3, 1, "111", {{0, 0}, {1, 0}, {2, 0}}}},
      {6, {1, 4, "1111", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}}},
      {7, {4, 1, "1111", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
      {8, {4, 4, "1001100110011111", {{0, 0}, {3, 0}, {0, 1}, {3, 1}, {0, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}}},
      {9, {4, 4, "1111100110011001", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {3, 1}, {0, 2}, {3, 2}, {0, 3}, {3, 3}}}},
      {10, {3, 8, "010111010010010010010010", {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}}},
      {11, {2, 3, "101011", {{0, 0}, {0, 1}, {0, 2}, {1, 2}}}},
      {12, {2, 3, "010111", {{0, 0}, {0, 1}, {-1, 2}, {0, 2}}}},
      {13, {2, 3, "111010", {{0, 0}, {1, 0}, {0, 1}, {0, 2}}}},
      {14, {2, 3, "110101", {{0, 0}, {1, 0}, {1, 1}, {1, 2}}}},
  };
  return map;
}

struct LanguageTable {
  // The map serves look-ups and the vector keeps the keys in the order they were added, which the
  // sorted map loses. std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, LanguageTxt, std::less<>> rows;
  std::vector<std::string> order;

  void Add(std::string key, std::string zw, std::string en) {
    // The copy for the order list must be made first, because the next line moves the key away.
    // Add each key once: a repeat would be listed twice here, while emplace would keep the first
    // texts.
    order.push_back(key);
    rows.emplace(std::move(key), LanguageTxt(std::move(zw), std::move(en)));
  }
};

// Texts exactly as stored, trailing spaces included ("levelname" is followed by the number).
const LanguageTable& BuildLanguage() {
  // The lambda runs once, when the static is initialised, and C++ makes other threads wait for it,
  // so a half-filled table is never seen.
  static const LanguageTable table = [] {
    LanguageTable t;
    t.Add("jinbibuzu", "金币不足", "Not enough gold");
    t.Add("gadsjiazai", "广告加载中...", "AD loading...");
    t.Add("tilibuzu", "体力不足", "Not enough energy");
    t.Add("jixu", "继续", "CONTINUE");
    t.Add("likai", "离开", "Leave");
    t.Add("likaitishi", "重新挑战将消耗1点生命值", "Proceeding will cost you 1 life");
    t.Add("goumai", "购买道具", "Buy Booster");
    t.Add("shibai", "挑战未成功", "Level Failed!");
    t.Add("zaishiyici", "再试一次", "Retry");
    t.Add("homeui", "返回主页", "Home");
    t.Add("jixuyouxi", "继续游戏", "CONTINUE");
    t.Add("zanting", "暂停", "PAUSE");
    t.Add("gouamidaoju", "购买", "Buy");
    t.Add("levelname", "关卡 ", "LEVEL");
    t.Add("chongwan", "重新挑战 ", "Retry");
    t.Add("adsbuy", "获取 ", "Get");
    t.Add("shezhi", "设置 ", "Setting");
    t.Add("yinxiao", "音效", "Audio");
    t.Add("yinyue", "音乐", "Music");
    t.Add("zhendong", "震动", "Vibration");
    t.Add("kaishiyouxi", "开始游戏", "PLAY");
    t.Add("rankno", "暂未开通", "PLAY");
    t.Add("fuhuo", "复活", "Revive");
    t.Add("xiayiguan", "跳过关卡", "Skip Level");
    t.Add("tuichutishi", "退出挑战将消耗1点生命值", "Exiting the challenge will consume 1 life");
    return t;
  }();
  return table;
}

constexpr int kChinese = 1;
// Chinese applies until SetLanguage stores another number or a source is installed.
int gLanguage = kChinese;
GameLevelConfigVorn::LanguageSource gLanguageSource = nullptr;

// Answers with a pointer into the static table, which the caller must not delete, or null for an
// id without an entry.
const BlockShapeMapVorn* Find(const Catalogue& map, int id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

const std::map<int, BlockShapeMapVorn>& GameLevelConfigVorn::ShapeMap() { return BuildShapeMap(); }
const std::map<int, BlockShapeMapVorn>& GameLevelConfigVorn::ObsMap() { return BuildObsMap(); }
const std::map<std::string, LanguageTxt, std::less<>>& GameLevelConfigVorn::language() {
  return BuildLanguage().rows;
}
const std::vector<std::string>& GameLevelConfigVorn::languageKeys() { return BuildLanguage().order; }

const BlockShapeMapVorn* GameLevelConfigVorn::FindShape(int shapeId) { return Find(ShapeMap(), shapeId); }
const BlockShapeMapVorn* GameLevelConfigVorn::FindObstacle(int obstacleId) {
  return Find(ObsMap(), obstacleId);
}

std::string GameLevelConfigVorn::Getlanguage(std::string_view key) {
  const auto& rows = language();
  auto it = rows.find(key);
  // An unknown key gives an empty string, not an error.
  if (it == rows.end()) return {};
  // Only 1 selects Chinese; 0, 2 and other numbers give the English text.
  return CurrentLanguage() == kChinese ? it->second.ZW() : it->second.EN();
}

// Passing null removes the source, and the number kept by SetLanguage counts again.
void GameLevelConfigVorn::SetLanguageSource(LanguageSource source) { gLanguageSource = source; }
// While a source is installed this number is stored but has no effect on the texts.
void GameLevelConfigVorn::SetLanguage(int language) { gLanguage = language; }
// The source is asked on each call, so a change in its answer shows in the next text fetched;
// texts fetched earlier are copies and stay as they were.
int GameLevelConfigVorn::CurrentLanguage() { return gLanguageSource ? gLanguageSource() : gLanguage; }
bool GameLevelConfigVorn::HasLanguageSource() { return gLanguageSource != nullptr; }

// Index i lies in column i % row and line i / row, and the first '1' becomes the origin. For mask
// "0111" with row length 2, index 1 is (1, 0) and becomes (0, 0), index 2 is (0, 1) and becomes
// (-1, 1), index 3 is (1, 1) and becomes (0, 1). Shape 22 has the same cells with the last two
// swapped. A mask without a '1' gives an empty list.
std::vector<Vec2i> GameLevelConfigVorn::CellsFromMask(std::string_view mask, int rowLength) {
  std::vector<Vec2i> cells;
  // Zero would divide by zero below, and a negative length would turn into a huge unsigned number.
  if (rowLength <= 0) return cells;
  const auto row = static_cast<std::size_t>(rowLength);
  Vec2i first;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] != '1') continue;
    const Vec2i at{static_cast<int>(i % row), static_cast<int>(i / row)};
    // The list is empty only until the first '1' is stored, so the origin is set once; it has to
    // be set before the push, which subtracts it.
    if (cells.empty()) first = at;
    cells.push_back(at - first);
  }
  return cells;
}

}  // namespace sg
