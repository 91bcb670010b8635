/*
 * Turns the running game into one JSON text and keeps the frame times that go in it. Probe walks
 * the node tree for buttons, pieces and doors, asks the game and map managers for screens, errors
 * and run state, and reads the record from the preferences. CountFrame fills a window of times
 * shared through file-scope variables, ForgetFrames empties it, and Probe only reads it. Without a
 * game manager the screens come out as an empty array and the error as null; without a map manager
 * the run and the hint are null.
 */
#include "app/web/WebProbe.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "board/WallEntity.h"
#include "guides/MoveHint.h"
#include "platform/Camera.h"
#include "platform/Json.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "platform/sdl/Letterbox.h"
#include "run/GameMgr.h"
#include "run/MapMgr.h"
#include "shapes/ShapeEntity.h"

namespace sg::web {

namespace {

// The window's upper limit: once it is full, each newly drawn frame pushes out the oldest, so
// memory and the sort in Percentile stay bounded.
constexpr std::size_t kKeptFrames = 600;
std::deque<double> gFrameMs;  // the latest frames that were drawn
// Counts frames whether drawn or not, and ForgetFrames leaves it running, so it can exceed the
// number of times kept.
int gFrames = 0;

Json Point(Vec2 p) { return Json::array({p.x, p.y}); }

// Collects button centres depth first, keyed by node name. Two buttons of the same name share one
// key, and the one visited later wins.
void Buttons(const Scene& scene, const Node& node, Json& out) {
  for (const auto& child : node.Children()) {
    // An inactive child is skipped with its whole subtree, so buttons on a closed panel are not
    // reported.
    if (!child->ActiveSelf()) continue;
    if (const Button* button = child->GetComponent<Button>(); button && button->IsActiveAndEnabled()) {
      if (const UiElement* element = child->GetComponentInChildren<UiElement>())
        if (const auto rect = scene.Ui().RectOf(*element)) out[child->name] = Point(rect->Center());
    }
    // Runs even when the child is itself a button or its button is disabled, since buttons may sit
    // deeper down.
    Buttons(scene, *child, out);
  }
}

Json Screens(const GameMgr* mgr) {
  Json out = Json::array();
  if (!mgr) return out;
  // Pairs each name in the output with a pointer to the manager's field, so one loop can test them
  // all. Several screens may be up at once, and they are listed in this order.
  const std::pair<const char*, Ref<Node> GameMgr::*> roots[] = {
      {"home", &GameMgr::uiInitPanel},   {"level", &GameMgr::uiLevelPanel},  {"shop", &GameMgr::uiBuyPanel},
      {"result", &GameMgr::uiOverPanel}, {"cost", &GameMgr::uiCostPanel},    {"pause", &GameMgr::uiPause},
      {"guide", &GameMgr::uiGuidePanel}, {"rank", &GameMgr::uiRankVornPanel}, {"revive", &GameMgr::uiRevivePanel},
      {"offer", &GameMgr::uiUseItemPanel}, {"privacy", &GameMgr::uiYingSi}, {"login", &GameMgr::uiLogin},
  };
  for (const auto& [name, field] : roots)
    if (const Node* view = (mgr->*field).get(); view && view->ActiveSelf()) out.push_back(name);
  return out;
}

// Takes its own copy because it sorts, leaving the caller's times in order. The index is q times
// the size, rounded down: 600 times at 0.95 give index 570, and 4 times at 0.5 give index 2, the
// upper of the middle two. The cap keeps q = 1 within the vector.
double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

}  // namespace

void CountFrame(double seconds, bool drawn) {
  ++gFrames;
  // Frames that drew nothing raise the count but stay out of the times, so idle frames do not pull
  // the median down.
  if (!drawn) return;
  gFrameMs.push_back(seconds * 1000);
  if (gFrameMs.size() > kKeptFrames) gFrameMs.pop_front();
}

void ForgetFrames() { gFrameMs.clear(); }

std::string Probe(const Scene& scene) {
  Json j;
  int canvasW = 0, canvasH = 0;
  emscripten_get_canvas_element_size("#canvas", &canvasW, &canvasH);
  // Derived from the canvas's own pixel size, not its CSS size.
  const Viewport frame = LetterboxViewport(canvasW, canvasH);
  j["canvas"] = {canvasW, canvasH};
  j["frame"] = {frame.x, frame.y, frame.w, frame.h};
  const GameMgr* mgr = GameMgr::Instance();
  j["screens"] = Screens(mgr);
  Json buttons = Json::object();
  Buttons(scene, *scene.Root(), buttons);
  j["buttons"] = std::move(buttons);
  Json shapes = Json::array();
  for (const ShapeEntity* shape : scene.Root()->GetComponentsInChildren<ShapeEntity>()) {
    const Node* node = shape->GetNode();
    // A piece without its data has no colour to report, so it is left out.
    if (!node || !shape->cTree) continue;
    shapes.push_back({{"color", shape->cTree->ColorID},
                      {"at", Point(scene.Camera().WorldToScreen(node->Position()))}});
  }
  j["shapes"] = std::move(shapes);
  Json doors = Json::array();
  for (const WallEntity* door : scene.Root()->GetComponentsInChildren<WallEntity>()) {
    if (!door->cWall || door->pointVer3s.empty()) continue;
    // A door is placed by its first cell alone, however many it spans; the check above ensures
    // there is one.
    const auto& cell = door->pointVer3s.front();
    const Vec3 world{static_cast<float>(cell.x), static_cast<float>(cell.y), 0};
    doors.push_back({{"color", door->cWall->ColorID}, {"cell", Point(scene.Camera().WorldToScreen(world))}});
  }
  j["doors"] = std::move(doors);
  j["error"] = mgr && mgr->IsErrorShowing() && mgr->txtErrorlog ? Json(mgr->txtErrorlog->text) : Json(nullptr);
  const Prefs& prefs = scene.Services().GetPrefs();
  j["record"] = {{"level", prefs.GetInt("tap_gamelevel")}, {"gold", prefs.GetInt("tap_levelGold")},
                 {"lives", prefs.GetInt("tap_levelHP")}, {"unsaved", prefs.HoldsUnsavedWrites()}};
  const MapMgr* map = MapMgr::Instance();
  j["run"] = map ? Json{{"state", static_cast<int>(map->gameRunState)}} : Json(nullptr);
  // The turns of the drag a shown hint makes.
  const LevelsEntity* board = map ? map->Board() : nullptr;
  const MoveHint* hint = board ? MoveHint::Of(*board) : nullptr;
  j["hint"] = hint ? Json(hint->points.size()) : Json(nullptr);
  std::vector<double> ms(gFrameMs.begin(), gFrameMs.end());
  j["frames"] = {{"count", gFrames}, {"drawn", ms.size()}, {"medianMs", Percentile(ms, 0.5)},
                 {"p95Ms", Percentile(ms, 0.95)}};
  // The replace handler substitutes invalid UTF-8 in names or error text, where the default
  // handler would throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace sg::web
