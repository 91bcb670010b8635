// The tutorial screen: one page per guide, each a small board drawn cell by cell showing the
// mechanic it introduces, with a title and a line of text in each language; and the item page
// with the booster it gives and a use button.

#include <string>
#include <vector>

#include "art/screens/ScreenArt.h"
#include "art/screens/UiKit.h"
#include "screens/GameGuidePanel.h"

namespace sg {
namespace {

using namespace art::ui;

constexpr Vec2 kBoxSize{880, 1180};
constexpr Vec2 kTitleAt{0, 470};
constexpr Vec2 kTitleSize{800, 110};
constexpr int kTitleFont = 60;
constexpr Vec2 kTextAt{0, -330};
constexpr Vec2 kTextSize{780, 200};
constexpr int kTextFont = 40;
constexpr Vec2 kCloseAt{0, -490};
constexpr Vec2 kCloseSize{320, 110};
constexpr Vec2 kBoardAt{0, 80};
constexpr float kCell = 96;
constexpr int kBoardCells = 5;
constexpr Color kFloor = Color::FromRgb8(206, 196, 178);
constexpr Color kWall = Color::FromRgb8(120, 100, 84);

/// Piece colours of the little boards.
constexpr Color kColours[] = {Color::FromRgb8(110, 190, 240), Color::FromRgb8(240, 120, 100),
                              Color::FromRgb8(120, 200, 110), Color::FromRgb8(246, 196, 60),
                              Color::FromRgb8(170, 120, 220), Color::FromRgb8(150, 150, 150)};

struct Cell {
  Vec2i at;
  int colour;  // index into kColours; -1: a piece-less mark on the floor
  std::string icon = {};
};

struct Door {
  Vec2i cell;  // a cell of the board's edge row or column
  Vec2i side;  // toward the wall: (0, 1) top, (0, -1) bottom, (-1, 0) left, (1, 0) right
  int colour;
};

struct Page {
  Ref<Node> GameGuidePanel::*field;
  const char* name;
  const char* titleZw;
  const char* titleEn;
  const char* textZw;
  const char* textEn;
  std::vector<Cell> cells;
  std::vector<Door> doors;
};

Vec2 CellAt(Vec2i c) {
  const float half = (kBoardCells - 1) * 0.5f;
  return {kBoardAt.x + (static_cast<float>(c.x) - half) * kCell, kBoardAt.y + (static_cast<float>(c.y) - half) * kCell};
}

void DrawBoard(Node* page, const std::vector<Cell>& cells, const std::vector<Door>& doors) {
  Node* board = Group(page, "Board");
  const float side = kCell * kBoardCells;
  AddImage(board, "Wall", kBoardAt, {side + 36, side + 36}, "rect", kWall);
  for (int x = 0; x < kBoardCells; ++x)
    for (int y = 0; y < kBoardCells; ++y) AddImage(board, "Floor", CellAt({x, y}), {kCell - 6, kCell - 6}, "rect", kFloor);
  for (const Door& d : doors) {
    const Vec2 c = CellAt(d.cell);
    const Vec2 at{c.x + static_cast<float>(d.side.x) * (kCell * 0.5f + 9), c.y + static_cast<float>(d.side.y) * (kCell * 0.5f + 9)};
    const Vec2 size = d.side.x != 0 ? Vec2{18, kCell - 6} : Vec2{kCell - 6, 18};
    AddImage(board, "Door", at, size, "rect", kColours[d.colour]);
  }
  for (const Cell& c : cells) {
    if (c.colour >= 0) AddImage(board, "Piece", CellAt(c.at), {kCell - 10, kCell - 10}, "box", kColours[c.colour]);
    if (!c.icon.empty()) AddImage(board, "Icon", CellAt(c.at), {kCell * 0.6f, kCell * 0.6f}, c.icon, kWhite);
  }
}

void AddTexts(Node* page, const char* titleZw, const char* titleEn, const char* textZw, const char* textEn) {
  Node* zw = Group(page, "TextZw");
  AddText(zw, "Title", kTitleAt, kTitleSize, kTitleFont, kInk, {}, titleZw);
  AddText(zw, "Text", kTextAt, kTextSize, kTextFont, kInk, {}, textZw);
  Node* en = Group(page, "TextEn");
  AddText(en, "Title", kTitleAt, kTitleSize, kTitleFont, kInk, {}, titleEn);
  AddText(en, "Text", kTextAt, kTextSize, kTextFont, kInk, {}, textEn);
}

std::vector<Page> Pages() {
  const Door up{{2, 4}, {0, 1}, 0};
  return {
      {&GameGuidePanel::uiguide1, "uiguide1", "彩色地砖", "Coloured tiles", "地砖只让同色的方块通过。",
       "A tile lets only pieces of its own colour pass.",
       {{{2, 1}, 0}, {{2, 2}, -1, "icon/star"}, {{2, 3}, 0}},
       {up}},
      {&GameGuidePanel::uiguide2, "uiguide2", "时间紧迫", "Short of time", "时间不够时，用时钟加20秒。",
       "Running out of time? A clock adds 20 seconds.",
       {{{1, 1}, 0}, {{3, 1}, 1}, {{2, 2}, -1, "icon/clock"}},
       {up, {{0, 1}, {-1, 0}, 1}}},
      {&GameGuidePanel::uiguide3, "uiguide3", "锤子", "The hammer", "锤子敲掉一个障碍，或直接敲碎方块。",
       "The hammer knocks off one hazard or breaks a piece.",
       {{{2, 2}, 1, "icon/hammer"}, {{2, 1}, 0}},
       {up}},
      {&GameGuidePanel::uiguide4, "uiguide4", "箭头", "Arrows", "带箭头的方块只能沿箭头方向移动。",
       "A piece with an arrow moves only along it.",
       {{{2, 1}, 0, "icon/arrow-updown"}, {{1, 1}, 1}},
       {up}},
      {&GameGuidePanel::uiguide5, "uiguide5", "吹风机", "The hairdryer", "点一个颜色，吹走这种颜色的所有方块。",
       "Tap a colour to blow away every piece of it.",
       {{{1, 1}, 0}, {{3, 2}, 0}, {{2, 3}, 0}, {{2, 1}, 1, "icon/hairdryer"}},
       {up}},
      {&GameGuidePanel::uiguide6, "uiguide6", "冰块", "Ice", "每离开一个方块，冰就融化一层。",
       "Each piece that leaves melts the ice one step.",
       {{{2, 2}, 0, "icon/ice"}, {{4, 1}, 1}},
       {up, {{4, 0}, {1, 0}, 1}}},
      {&GameGuidePanel::uiguide35, "uiguide35", "锁和钥匙", "Locks and keys", "带钥匙的方块离开，锁就打开一层。",
       "When a piece with a key leaves, every lock opens a step.",
       {{{2, 2}, 0, "icon/lock"}, {{4, 1}, 1, "icon/key"}},
       {up, {{4, 0}, {1, 0}, 1}}},
      {&GameGuidePanel::uiguide44, "uiguide44", "绳子和剪刀", "Ropes and scissors", "剪刀离开后，剪断同色的绳子。",
       "Scissors that leave cut the ropes of their colour.",
       {{{2, 2}, 0, "icon/rope"}, {{4, 1}, 1, "icon/scissors"}},
       {up, {{4, 0}, {1, 0}, 1}}},
      {&GameGuidePanel::uiguide52, "uiguide52", "粘在一起", "Glued pieces", "粘住的方块一起移动，各自从自己颜色的门离开。",
       "Glued pieces move as one; each leaves by its own door.",
       {{{1, 2}, 0}, {{2, 2}, 1, "glue/v"}},
       {{{1, 4}, {0, 1}, 0}, {{4, 2}, {1, 0}, 1}}},
      {&GameGuidePanel::uiguide51, "uiguide51", "星星", "Stars", "带星星的方块只能从星星门离开。",
       "A star piece leaves only by a star door.",
       {{{2, 2}, 0, "icon/star"}},
       {up}},
      {&GameGuidePanel::uiguide60, "uiguide60", "炸弹", "Bombs", "在倒计时结束前让炸弹方块离开！",
       "Get the bomb out before its countdown ends!",
       {{{2, 2}, 1, "icon/bomb"}},
       {{{2, 4}, {0, 1}, 1}}},
      {&GameGuidePanel::uiguide75, "uiguide75", "藏在里面", "Pieces inside", "外面的方块离开后，里面的方块留在原地。",
       "When the outer piece leaves, the one inside stays behind.",
       {{{2, 2}, 0, "icon/child"}},
       {up, {{0, 2}, {-1, 0}, 1}}},
      {&GameGuidePanel::uiguide110, "uiguide110", "机关门", "Switching doors", "每离开一个方块，机关门就开关一次。",
       "Each departure opens or closes the switching doors.",
       {{{2, 2}, 0}, {{4, 1}, 1}},
       {up, {{4, 0}, {1, 0}, 1}}},
      {&GameGuidePanel::uiguide160, "uiguide160", "冰冻的门", "Frozen doors", "门上的冰融化后，门才会打开。",
       "A frozen door opens once its ice has melted.",
       {{{2, 3}, 0}, {{2, 4}, -1, "icon/ice"}},
       {up}},
      {&GameGuidePanel::uiguide210, "uiguide210", "移动的门锁", "Travelling locks", "门锁每次都会移到下一扇门。",
       "A door lock moves on to the next door after each departure.",
       {{{2, 3}, 0}, {{2, 4}, -1, "icon/lock"}},
       {up, {{4, 2}, {1, 0}, 1}}},
      {&GameGuidePanel::uiguide270, "uiguide270", "盖子", "Covers", "盖子上的数字减到零，下面的方块就露出来。",
       "A cover goes when its count reaches zero and shows what lay under it.",
       {{{2, 2}, 5, "cover/24"}, {{4, 1}, 1}},
       {up, {{4, 0}, {1, 0}, 1}}},
      {&GameGuidePanel::uiguide272, "uiguide272", "障碍", "Obstacles", "障碍挡住去路，绕过它们。",
       "Obstacles block the way: go round them.",
       {{{2, 2}, 5}, {{2, 1}, 0}},
       {up}},
  };
}

Node* PageNode(Node* box, const char* name) {
  Node* page = Group(box, name);
  page->SetActive(false);
  return page;
}

}  // namespace

std::unique_ptr<Node> BuildGuideView() {
  auto view = View("GameGuidePanel", art::layer::kOverlay);
  auto* panel = view->AddComponent<GameGuidePanel>();
  Node* box = Dialog(view.get(), kBoxSize);
  for (const Page& p : Pages()) {
    Node* page = PageNode(box, p.name);
    DrawBoard(page, p.cells, p.doors);
    AddTexts(page, p.titleZw, p.titleEn, p.textZw, p.textEn);
    AddCaptionButton(page, "btnHideClose", kCloseAt, kCloseSize, kGreen, "jixu", Call(panel, &GameGuidePanel::OnBtnHideClose));
    panel->*p.field = page;
  }
  Node* item = PageNode(box, "uiguideItem");
  AddTexts(item, "新道具！", "A new booster!", "送你两个，现在就试试吧。", "Here are two of them: try one now.");
  panel->uiguideTime = AddImage(item, "uiguideTime", kBoardAt, {300, 300}, "icon/clock", kOrange)->GetNode();
  panel->uiguideHammer = AddImage(item, "uiguideHammer", kBoardAt, {300, 300}, "icon/hammer", kOrange)->GetNode();
  panel->uiguideHairdrye = AddImage(item, "uiguideHairdrye", kBoardAt, {300, 300}, "icon/hairdryer", kOrange)->GetNode();
  AddCaptionButton(item, "btnUseItem", kCloseAt, kCloseSize, kBlue, "jixu", Call(panel, &GameGuidePanel::OnBtnUseItem));
  panel->uiguideItem = item;
  return view;
}

}  // namespace sg
