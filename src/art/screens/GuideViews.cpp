// The tutorial screen: one card per guide, each a small board drawn with the board's own pictures
// showing the move it teaches, a title and what the player must know, in the text table's two
// languages; and the item page with the booster it gives and a button to try it.

#include <string>
#include <vector>

#include "art/screens/MiniBoard.h"
#include "art/screens/ScreenArt.h"
#include "screens/GameGuidePanel.h"
#include "ui/UiKit.h"

namespace sg {
namespace {

using namespace ui;
using art::MiniBoardSpec;
using art::MiniDoor;
using art::MiniIcon;
using art::MiniPiece;
using art::MiniSide;

constexpr Vec2 kBoxSize{920, 1320};
constexpr Vec2 kTitleAt{0, 560};
constexpr Vec2 kTitleSize{820, 110};
constexpr int kTitleFont = 64;
constexpr Vec2 kPictureAt{0, 150};
constexpr Vec2 kPictureBox{780, 620};
constexpr Vec2 kTextAt{0, -320};
constexpr Vec2 kTextSize{800, 240};
constexpr int kTextFont = 46;
constexpr Vec2 kButtonAt{0, -535};
constexpr Vec2 kButtonSize{380, 120};
constexpr Vec2 kBoosterSize{320, 320};
constexpr Color kTitleInk = Color::FromRgb8(40, 52, 96);
constexpr Color kGlow = Color::FromRgb8(255, 226, 150);

// Colour ids of the little boards, far apart on the palette.
constexpr int kSky = 1, kPurple = 2, kLime = 3, kYellow = 4, kPink = 5, kGrey = 11;

struct Page {
  Ref<Node> GameGuidePanel::*field;
  const char* name;
  const char* key;  // "guide.<key>.title" and "guide.<key>.text"
  MiniBoardSpec board;
};

MiniDoor Door(MiniSide side, int at, int colour) { return {side, at, colour}; }

std::vector<Page> Pages() {
  using S = MiniSide;
  std::vector<Page> pages;
  // Coloured tiles: the blue piece crosses the blue tiles to its door; the purple one cannot.
  pages.push_back({&GameGuidePanel::uiguide1, "uiguide1", "tiles",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 0}}, .colour = kSky}, {.cells = {{3, 0}}, .colour = kPurple}},
                    .doors = {Door(S::Top, 1, kSky), Door(S::Top, 3, kPurple)},
                    .tiles = {{{0, 2}, kSky}, {{1, 2}, kSky}, {{2, 2}, kSky}, {{3, 2}, kSky}},
                    // A red cross on the tile in the purple piece's way: it stops there.
                    .props = {{"icon/close", {3, 2}, 0.8f, kRed}},
                    .drag = art::MiniDrag{{1, 0}, {1, 3.6f}}}});
  // The clock: the card shows the booster itself.
  pages.push_back({&GameGuidePanel::uiguide2, "uiguide2", "clock", {}});
  // The hammer breaks the pink piece in the blue piece's way (grey blocks it leaves alone).
  pages.push_back({&GameGuidePanel::uiguide3, "uiguide3", "hammer",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 0}}, .colour = kSky}, {.cells = {{1, 2}, {2, 2}}, .colour = kPink, .leaving = true}},
                    .doors = {Door(S::Top, 1, kSky)},
                    .props = {{"effect/burst", {1.5f, 2}, 1.4f}, {"icon/hammer", {2.1f, 2.7f}, 1.3f}}}});
  pages.push_back({&GameGuidePanel::uiguide4, "uiguide4", "arrows",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 0}, {1, 1}}, .colour = kSky, .icons = {{"icon/arrow-updown"}}},
                               {.cells = {{3, 1}}, .colour = kPink}},
                    .doors = {Door(S::Top, 1, kSky), Door(S::Right, 1, kPink)},
                    .drag = art::MiniDrag{{1, 1}, {1, 3.6f}}}});
  // The hairdryer blows away every blue piece at once.
  pages.push_back({&GameGuidePanel::uiguide5, "uiguide5", "hairdryer",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{0, 0}}, .colour = kSky, .leaving = true},
                               {.cells = {{2, 2}, {3, 2}}, .colour = kSky, .leaving = true},
                               {.cells = {{1, 3}}, .colour = kSky, .leaving = true},
                               {.cells = {{2, 0}}, .colour = kPink}},
                    .doors = {Door(S::Right, 0, kPink)},
                    .props = {{"icon/hairdryer", {0.6f, 1.6f}, 1.4f}}}});
  // Ice: the pink piece leaves, and the blue one's ice melts from 1 to nothing.
  pages.push_back({&GameGuidePanel::uiguide6, "uiguide6", "ice",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 2}, {1, 1}}, .colour = kSky, .count = "1", .ice = true},
                               {.cells = {{2, 0}}, .colour = kPink}},
                    .doors = {Door(S::Top, 1, kSky), Door(S::Right, 0, kPink)},
                    .drag = art::MiniDrag{{2, 0}, {3.6f, 0}}}});
  pages.push_back({&GameGuidePanel::uiguide35, "uiguide35", "locks",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 2}, {1, 1}}, .colour = kSky, .icons = {{"icon/lock"}}, .count = "1"},
                               {.cells = {{1, 0}, {2, 0}}, .colour = kPink, .icons = {{"icon/key"}}}},
                    .doors = {Door(S::Top, 1, kSky), Door(S::Right, 0, kPink)},
                    .drag = art::MiniDrag{{2, 0}, {3.6f, 0}}}});
  pages.push_back({&GameGuidePanel::uiguide44, "uiguide44", "ropes",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 2}, {1, 1}}, .colour = kSky, .ropes = {kPurple}},
                               {.cells = {{1, 0}, {2, 0}}, .colour = kPurple, .icons = {{"icon/scissors", kPurple}}}},
                    .doors = {Door(S::Top, 1, kSky), Door(S::Right, 0, kPurple)},
                    .drag = art::MiniDrag{{2, 0}, {3.6f, 0}}}});
  // Glued: the pair moves up; blue leaves by the top door, and purple goes on alone.
  pages.push_back({&GameGuidePanel::uiguide52, "uiguide52", "glue",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 1}}, .colour = kSky}, {.cells = {{2, 1}}, .colour = kPurple}},
                    .doors = {Door(S::Top, 1, kSky), Door(S::Right, 3, kPurple)},
                    .glue = {{{1, 1}, {2, 1}}},
                    .drag = art::MiniDrag{{1, 1}, {1, 3.6f}}}});
  pages.push_back({&GameGuidePanel::uiguide51, "uiguide51", "stars",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{2, 1}, {2, 0}}, .colour = kYellow, .icons = {{"icon/star"}}}},
                    .doors = {{S::Top, 2, kYellow, 1, true}, Door(S::Bottom, 0, kYellow)},
                    .drag = art::MiniDrag{{2, 0}, {2, 3.6f}}}});
  pages.push_back({&GameGuidePanel::uiguide60, "uiguide60", "bombs",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 1}, {1, 0}}, .colour = kPink, .icons = {{"icon/bomb"}}, .count = "20"},
                               {.cells = {{2, 2}, {3, 2}}, .colour = kLime}},
                    .doors = {Door(S::Top, 1, kPink), Door(S::Right, 2, kLime)},
                    .drag = art::MiniDrag{{1, 0}, {1, 3.6f}}}});
  // A piece inside: when blue leaves, the purple one inside stays where blue was.
  pages.push_back({&GameGuidePanel::uiguide75, "uiguide75", "inside",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 1}, {1, 0}}, .colour = kSky, .icons = {{"icon/child", kPurple}}}},
                    .doors = {Door(S::Top, 1, kSky), Door(S::Left, 1, kPurple)},
                    .drag = art::MiniDrag{{1, 0}, {1, 3.6f}}}});
  // Switching doors: the purple piece leaves, and the shut blue door opens.
  pages.push_back({&GameGuidePanel::uiguide110, "uiguide110", "switch",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 2}}, .colour = kSky}, {.cells = {{1, 0}}, .colour = kPurple}},
                    .doors = {{S::Top, 1, kSky, 1, false, true}, Door(S::Left, 0, kPurple)},
                    .drag = art::MiniDrag{{1, 0}, {-0.6f, 0}}}});
  pages.push_back({&GameGuidePanel::uiguide160, "uiguide160", "frozendoor",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 2}}, .colour = kSky}, {.cells = {{1, 0}}, .colour = kPurple}},
                    .doors = {{S::Top, 1, kSky, 1, false, false, false, true}, Door(S::Left, 0, kPurple)},
                    .drag = art::MiniDrag{{1, 0}, {-0.6f, 0}}}});
  // A door lock: purple leaves by the bottom door, and the lock moves on from the blue door.
  pages.push_back({&GameGuidePanel::uiguide210, "uiguide210", "doorlock",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 2}}, .colour = kSky}, {.cells = {{2, 1}}, .colour = kPurple}},
                    .doors = {{S::Top, 1, kSky, 1, false, false, true}, Door(S::Bottom, 2, kPurple),
                              Door(S::Right, 2, kLime)},
                    .drag = art::MiniDrag{{2, 1}, {2, -0.6f}}}});
  // Covers: each piece that leaves takes one off the crate's count.
  pages.push_back({&GameGuidePanel::uiguide270, "uiguide270", "crates",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{1, 2}}, .colour = kGrey, .count = "2", .crate = true},
                               {.cells = {{2, 0}}, .colour = kPink}, {.cells = {{0, 0}}, .colour = kSky}},
                    .doors = {Door(S::Top, 1, kPurple), Door(S::Right, 0, kPink), Door(S::Left, 0, kSky)},
                    .drag = art::MiniDrag{{2, 0}, {3.6f, 0}}}});
  pages.push_back({&GameGuidePanel::uiguide272, "uiguide272", "stones",
                   {.width = 4, .height = 4,
                    .pieces = {{.cells = {{0, 0}}, .colour = kSky}},
                    .doors = {Door(S::Top, 2, kSky)},
                    .stones = {{0, 2}, {1, 2}, {3, 2}},
                    .drag = art::MiniDrag{{0, 0}, {2, 0}}}});
  return pages;
}

Node* Card(Node* box, const char* name, const std::string& key) {
  Node* page = Group(box, name);
  page->SetActive(false);
  AddText(page, "Title", kTitleAt, kTitleSize, kTitleFont, kTitleInk, "guide." + key + ".title");
  AddText(page, "Text", kTextAt, kTextSize, kTextFont, kInk, "guide." + key + ".text");
  return page;
}

/// A booster as the card's picture: its icon on a glow.
Node* Booster(Node* parent, const char* name, const char* icon) {
  Node* node = Group(parent, name, kPictureAt);
  AddImage(node, "Glow", {}, {kBoosterSize.x * 1.3f, kBoosterSize.y * 1.3f}, "circle", kGlow);
  AddImage(node, "Icon", {}, kBoosterSize, icon, kWhite);
  return node;
}

}  // namespace

std::unique_ptr<Node> BuildGuideView() {
  auto view = View("GameGuidePanel", art::layer::kOverlay);
  auto* panel = view->AddComponent<GameGuidePanel>();
  Node* box = Dialog(view.get(), kBoxSize);
  for (const Page& p : Pages()) {
    Node* page = Card(box, p.name, p.key);
    if (p.field == &GameGuidePanel::uiguide2) {
      Booster(page, "Clock", "icon/clock");
      AddText(page, "Plus", {170, 20}, {260, 120}, 84, kGreen, {}, "+20")->outlined = true;
    } else {
      art::BuildMiniBoard(page, p.board, kPictureAt, kPictureBox);
    }
    AddCaptionButton(page, "btnHideClose", kButtonAt, kButtonSize, kGreen, "jixu", Call(panel, &GameGuidePanel::OnBtnHideClose));
    panel->*p.field = page;
  }
  // The item page: one picture and one text for each booster; the panel shows the one it gives.
  Node* item = Group(box, "uiguideItem");
  item->SetActive(false);
  AddText(item, "Title", kTitleAt, kTitleSize, kTitleFont, kTitleInk, "guide.item.title");
  auto gift = [&](const char* name, const char* icon, const char* key) {
    Node* node = Group(item, name);
    Booster(node, "Picture", icon);
    AddText(node, "Text", kTextAt, kTextSize, kTextFont, kInk, key);
    return node;
  };
  panel->uiguideTime = gift("uiguideTime", "icon/clock", "guide.item.clock");
  panel->uiguideHammer = gift("uiguideHammer", "icon/hammer", "guide.item.hammer");
  panel->uiguideHairdrye = gift("uiguideHairdrye", "icon/hairdryer", "guide.item.hairdryer");
  AddCaptionButton(item, "btnUseItem", kButtonAt, kButtonSize, kBlue, "guide.try", Call(panel, &GameGuidePanel::OnBtnUseItem));
  panel->uiguideItem = item;
  return view;
}

}  // namespace sg
