/*
 * Builds both language versions of the title under one node and hands them to that node's
 * GameObjectActiveAndHide. Row does the layout, drawing each letter as a child of its own one-cell
 * piece.
 */
#include "art/screens/GameTitle.h"

#include <string>
#include <vector>

#include "guides/GameObjectActiveAndHide.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "ui/UiKit.h"

namespace sg::art {
namespace {

using namespace ui;

// Colour ids taken in turn, wrapping after nine, so the nine English letters use each once.
constexpr int kColours[] = {1, 5, 4, 3, 2, 10, 6, 7, 9};

Node* Row(Node* parent, const char* name, const std::vector<std::string>& letters, float side) {
  Node* row = Group(parent, name);
  const float step = side * 1.08f;
  // Centres the row on its parent: nine letters of side 100 step by 108, running from -432 to 432.
  float x = -step * static_cast<float>(letters.size() - 1) * 0.5f;
  for (std::size_t i = 0; i < letters.size(); ++i, x += step) {
    const int colour = kColours[i % std::size(kColours)];
    // Every other piece sits a little higher, as pieces left on a board do.
    const float y = i % 2 ? side * 0.08f : -side * 0.04f;
    Image* piece = AddImage(row, "Piece", {x, y}, {side, side}, "shape/1/" + std::to_string(colour), kWhite);
    piece->unit = side;
    piece->cells = {{0, 0}};
    AddText(piece->GetNode(), "Letter", {0, side * 0.02f}, {side, side}, static_cast<int>(side * 0.62f), kWhite, {}, letters[i])
        ->outlined = true;
  }
  return row;
}

}  // namespace

Node* GameTitle(Node* parent, Vec2 at, float scale) {
  Node* title = Group(parent, "Title", at);
  auto* variant = title->AddComponent<GameObjectActiveAndHide>();
  variant->uiZw = Row(title, "TitleZw", {"滑", "门", "方", "块"}, 130 * scale);
  variant->uiEn = Row(title, "TitleEn", {"S", "L", "I", "D", "E", "G", "A", "T", "E"}, 100 * scale);
  return title;
}

}  // namespace sg::art
