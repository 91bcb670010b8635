#include "app/ScenarioDump.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "board/LevelsEntity.h"
#include "editor/LevelEditor.h"
#include "board/ObsEntity.h"
#include "board/WalkEntity.h"
#include "board/WallEntity.h"
#include "platform/Camera.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "prototype/LevelEntity.h"
#include "progress/GameConfig.h"
#include "prototype/Shapegraph.h"
#include "run/GameMgr.h"
#include "run/MapMgr.h"
#include "screens/GameLevelSystem.h"
#include "services/AdsProviders.h"
#include "services/Ads.h"
#include "services/AdsSim.h"
#include "services/StoreProvider.h"
#include "services/adnet/AdSdkSim.h"
#include "shapes/ShapeEntity.h"

namespace sg {

namespace {


/// Positions to four decimals, whole ones as integers, so a piece at rest reads "x": 2.
Json Num(float v) {
  constexpr double kScale = 10000.0;
  const double r = std::round(static_cast<double>(v) * kScale) / kScale;
  if (r == std::floor(r) && std::fabs(r) < 1e15) return static_cast<std::int64_t>(r);
  return r;
}

Json Cells(const std::vector<Vec2i>& cells) {
  Json out = Json::array();
  for (const Vec2i& c : cells) out.push_back(Json::array({c.x, c.y}));
  return out;
}

/// A coordinate rounded up to its cell, held within +-2^30 (a piece flung off the board, even
/// to infinity, still reads as a number, and adding a shape's cell offsets cannot overflow).
int CellAbove(float v) {
  constexpr double kMost = 1 << 30;
  const double up = std::ceil(static_cast<double>(v));
  if (!(up > -kMost)) return -static_cast<int>(kMost);  // NaN too
  if (up > kMost) return static_cast<int>(kMost);
  return static_cast<int>(up);
}

/// Cells of a shape from its place on the board's shape layer, rounded up as the board counts
/// them; glued members sit under their main, so their own local position would not do.
std::vector<Vec2i> ShapeCells(const ShapeEntity& shape, Vec3 onBoard) {
  const int ax = CellAbove(onBoard.x);
  const int ay = CellAbove(onBoard.y);
  std::vector<Vec2i> cells;
  for (const Vec2i& d : shape.vector2s) cells.push_back({ax + d.x, ay + d.y});
  return cells;
}

bool IsCovered(const ShapeEntity& shape) {
  for (const Ref<Node>& cover : shape.mCoverParent)
    if (cover) return true;
  return false;
}

bool Shown(const Ref<Node>& n) { return n && n->ActiveInHierarchy(); }

/// The text a label shows, or true for a shown mark without one.
Json LabelOrMark(const Ref<Node>& label) {
  const Text* text = Shown(label) ? label->GetComponent<Text>() : nullptr;
  return text ? Json(text->Plain()) : Json(true);
}

/// The hazard icons a shape shows, with their counts as the player reads them.
Json HazardIcons(const ShapeEntity& shape) {
  Json out = Json::object();
  if (Shown(shape.uFreeze)) out["ice"] = LabelOrMark(shape.uFreezeCount);
  if (Shown(shape.uLockRoot)) out["lock"] = LabelOrMark(shape.uLockCount);
  if (Shown(shape.uRopeRoot)) {
    Json ropes = Json::array();
    for (const auto& [colour, rope] : shape.mRopeDic)
      if (Shown(rope)) ropes.push_back(colour);
    out["ropes"] = std::move(ropes);
  }
  if (Shown(shape.uBoom)) out["bomb"] = LabelOrMark(shape.uBoomTime);
  return out;
}

Json ShapeJson(const ShapeEntity& shape, const Node* layer);

Json Members(const ShapeEntity& shape, const Node* layer) {
  Json out = Json::array();
  if (shape.bMainAdhesion != ShapeEntity::kGroupMain) return out;  // a carrier's embedded child is not a glued member
  for (const Ref<Node>& member : shape.bChildEmbedded) {
    const Node* node = member.get();
    const ShapeEntity* child = node ? node->GetComponent<ShapeEntity>() : nullptr;
    if (child) out.push_back(ShapeJson(*child, layer));
  }
  return out;
}

Json ShapeJson(const ShapeEntity& shape, const Node* layer) {
  const Node* node = shape.GetNode();
  const Vec3 p = layer ? layer->InverseTransformPoint(node->Position()) : node->Position();
  Json j;
  j["name"] = node->name;
  j["ShapeID"] = shape.cTree ? shape.cTree->ShapeID : 0;
  j["ColorID"] = shape.cTree ? shape.cTree->ColorID : 0;
  j["x"] = Num(p.x);
  j["y"] = Num(p.y);
  j["cells"] = Cells(ShapeCells(shape, p));
  j["bFreeze"] = shape.bFreeze;
  j["bLock"] = shape.bLock;
  j["bRope"] = shape.bRope;
  j["bBoom"] = shape.bBoom;
  j["mCoverCount"] = shape.mCoverCount;
  j["bMoveShape"] = shape.bMoveShape;
  j["bOverTouch"] = shape.bOverTouch;
  j["covered"] = IsCovered(shape);
  j["bEmbedded"] = shape.bEmbedded;
  j["bMainAdhesion"] = shape.bMainAdhesion;
  j["members"] = Members(shape, layer);
  j["icons"] = HazardIcons(shape);
  return j;
}

Json DoorJson(int side, const WallEntity& door) {
  Json j;
  j["side"] = side;
  j["WallType"] = door.cWall ? door.cWall->WallType : 0;
  j["ColorID"] = door.cWall ? door.cWall->ColorID : 0;
  j["cells"] = Cells(door.pointVer3s);
  j["bLock"] = door.bLock;
  j["bLockState"] = door.bLockState;
  j["bLockRight"] = door.bLockRight;
  j["bOpenDoor"] = door.bOpenDoor;
  j["bOpenState"] = door.bOpenState;
  j["bFreeze"] = door.bFreeze;
  j["lockShown"] = door.uiSpecialOff && door.uiSpecialOff->ActiveSelf();
  return j;
}

template <class T>
std::vector<const T*> Live(const std::vector<Ref<Node>>& nodes) {
  std::vector<const T*> out;
  for (const Ref<Node>& ref : nodes)
    if (const Node* node = ref.get())
      if (const T* t = node->GetComponent<T>()) out.push_back(t);
  return out;
}

Json BoardJson(const LevelsEntity& board) {
  const Node* layer = board.GetNode()->Find("Shape");
  Json j;
  j["level"] = board.levelCfg ? Json(board.levelCfg->ID) : Json(nullptr);
  j["width"] = board.MapWidth;
  j["height"] = board.MapHeight;
  j["chackWin"] = board.chackWin;
  Json shapes = Json::array();
  for (const ShapeEntity* shape : Live<ShapeEntity>(board.cShapeObject)) shapes.push_back(ShapeJson(*shape, layer));
  j["shapes"] = std::move(shapes);
  Json doors = Json::array();
  for (int side = LevelsEntity::kSideUp; side <= LevelsEntity::kSideRight; ++side) {
    const auto it = board.cDoorObject.find(side);
    if (it == board.cDoorObject.end()) continue;
    for (const WallEntity* door : Live<WallEntity>(it->second)) doors.push_back(DoorJson(side, *door));
  }
  j["doors"] = std::move(doors);
  Json obstacles = Json::array();
  for (const ObsEntity* obs : Live<ObsEntity>(board.cObstaclesObject))
    obstacles.push_back({{"ObstacleID", obs->cObsta ? obs->cObsta->ObstacleID : 0}, {"cells", Cells(obs->GetOtherVector())}});
  j["obstacles"] = std::move(obstacles);
  Json walks = Json::array();
  for (const WalkEntity* walk : Live<WalkEntity>(board.cWalkObject)) {
    const Vec3 p = walk->GetNode()->Position();
    const BoxCollider2D* collider = walk->collider2D.get();
    walks.push_back({{"colorID", walk->colorID}, {"x", Num(p.x)}, {"y", Num(p.y)},
                     {"trigger", collider != nullptr && collider->IsTrigger()}});
  }
  j["walks"] = std::move(walks);
  // The drag hint: whether it is still up and where its hand is.
  const Node* hint = board.uiHand.get();
  const Node* hand = hint ? hint->Find("hand") : nullptr;
  j["hint"] = hand ? Json{{"active", hint->ActiveInHierarchy() && hand->ActiveSelf()},
                          {"x", Num(hand->Position().x)},
                          {"y", Num(hand->Position().y)}}
                   : Json(nullptr);
  // The booster tutorials' pointing hand, the hairdryer prop while a pass runs, and what the
  // pass has removed so far.
  const Node* boosterHand = board.uHandGudie.get();
  j["boosterHand"] = boosterHand ? Json{{"x", Num(boosterHand->LocalPosition().x)}, {"y", Num(boosterHand->LocalPosition().y)}}
                                 : Json(nullptr);
  j["hairdryerShown"] = board.uHairdrye && board.uHairdrye->ActiveSelf();
  j["delectcount"] = board.delectcount;
  return j;
}

Json RunJson(const MapMgr* map) {
  if (!map) return nullptr;
  return {{"bStart", map->bStart},
          {"bPlay", map->bPlay},
          {"gameRunState", static_cast<int>(map->gameRunState)},
          {"GameRunTime", map->GameRunTime},
          {"gameTime", map->gameTime}};
}

using ScreenRoot = std::pair<const char*, const Node*>;

/// The screen roots the boot binds whose views are visible, in its order, with their
/// controllers' names.
std::vector<ScreenRoot> VisibleScreens(const GameMgr* mgr) {
  std::vector<ScreenRoot> out;
  if (!mgr) return out;
  const std::pair<const char*, Ref<Node> GameMgr::*> roots[] = {
      {"GameInitSystem", &GameMgr::uiInitPanel},   {"GameLevelSystem", &GameMgr::uiLevelPanel},
      {"GameBuySystem", &GameMgr::uiBuyPanel},     {"GameOverSystem", &GameMgr::uiOverPanel},
      {"GameCostSystem", &GameMgr::uiCostPanel},   {"GamePauseSystem", &GameMgr::uiPause},
      {"GameGuideSystem", &GameMgr::uiGuidePanel}, {"GameRankVornSystem", &GameMgr::uiRankVornPanel},
      {"GameReviveSystem", &GameMgr::uiRevivePanel}, {"GameUseItemSystem", &GameMgr::uiUseItemPanel},
      {"GameYinSiSystem", &GameMgr::uiYingSi},     {"gameLoginSystem", &GameMgr::uiLogin},
  };
  for (const auto& [name, field] : roots)
    if (const Node* view = (mgr->*field).get(); view && view->ActiveSelf()) out.emplace_back(name, view);
  return out;
}

Json Screens(const std::vector<ScreenRoot>& visible) {
  Json out = Json::array();
  for (const auto& [name, view] : visible) out.push_back(name);
  return out;
}

/// Every active scene object under a view, by its path of names from the view root: the text
/// it shows as the player reads it, or true when it carries no text. Hidden objects (and all
/// below them) are left out, so a mark that shows is a key that is there.
void CollectShown(const Node& node, const std::string& prefix, Json& out) {
  for (const auto& child : node.Children()) {
    if (!child->ActiveSelf()) continue;
    const std::string path = prefix.empty() ? child->name : prefix + "/" + child->name;
    const Text* text = child->GetComponent<Text>();
    out[path] = text && text->Enabled() ? Json(text->Plain()) : Json(true);
    CollectShown(*child, path, out);
  }
}

Json Ui(const std::vector<ScreenRoot>& visible) {
  Json out = Json::object();
  for (const auto& [name, view] : visible) {
    Json shown = Json::object();
    CollectShown(*view, "", shown);
    out[name] = std::move(shown);
  }
  return out;
}

// The prototype board: its shapes in list order with their cells, position and leaving flag.
Json PrototypeJson(const Scene& scene) {
  const Node* root = scene.Find("Prototype");
  const LevelEntity* board = root ? root->GetComponent<LevelEntity>() : nullptr;
  if (!board) return nullptr;
  Json shapes = Json::array();
  for (const Ref<Node>& node : board->uiShape) {
    const Shapegraph* shape = node ? node->GetComponent<Shapegraph>() : nullptr;
    if (!shape) continue;
    const Vec3 p = node->LocalPosition();
    shapes.push_back({{"name", node->name}, {"x", Num(p.x)}, {"y", Num(p.y)}, {"cells", Cells(shape->vector2s)},
                      {"bOverTouch", shape->bOverTouch}});
  }
  return {{"width", board->MapWidth}, {"height", board->MapHeight}, {"OverHand", board->OverHand},
          {"dragging", static_cast<bool>(board->uiTouchShape)}, {"shapes", std::move(shapes)}};
}

Json ErrorBox(const GameMgr* mgr) {
  if (!mgr || !mgr->IsErrorShowing()) return nullptr;
  const Text* text = mgr->txtErrorlog.get();
  return text ? Json(text->text) : Json("");
}

/// The simulated advertisement on screen: its kind and whole seconds left, or null.
Json AdOnScreen() {
  if (const adnet::AdSdkSim* network = SimulatedNetwork()) {
    const auto format = network->Showing();
    if (!format) return nullptr;
    static constexpr const char* kNames[] = {"open", "banner", "inter", "reward"};
    return {{"kind", kNames[static_cast<int>(*format)]}, {"left", network->SecondsLeft()}};
  }
  const AdsSim* sim = SimulatedAds();
  if (!sim || sim->Showing() == AdsSim::Kind::None) return nullptr;
  return {{"kind", sim->Showing() == AdsSim::Kind::Reward ? "reward" : "inter"}, {"left", sim->SecondsLeft()}};
}

/// The facade's two flags and the provider's ad SDK flag; null without a facade.
Json ServicesState() {
  const Ads* ads = Ads::instance.get();
  if (!ads) return nullptr;
  const AdsBase* provider = ads->adsBase.get();
  return {{"bLogin", ads->bLogin}, {"bInit", ads->bInit}, {"isInit", provider ? Json(provider->isInit) : Json(nullptr)}};
}

// The record's own keys with their values, in key order, and how many other keys the store holds:
// a store grown huge with foreign rows is dumped as quickly as any.
std::pair<Json, std::size_t> PrefsJson(const Prefs& prefs) {
  std::vector<std::string> keys;
  if (const GameConfig* config = GameConfig::Instance()) keys = config->StoredKeys();
  std::sort(keys.begin(), keys.end());
  Json out = Json::object();
  std::size_t own = 0;
  for (const std::string& key : keys) {
    const std::optional<Prefs::Value> value = prefs.Find(key);
    if (!value) continue;
    ++own;
    std::visit([&out, &key](const auto& v) { out[key] = v; }, *value);
  }
  const std::size_t stored = prefs.Count();
  return {std::move(out), stored > own ? stored - own : 0};
}

Json Logs() {
  Json out = Json::array();
  for (const LogLine& line : Log::TakeLines())
    out.push_back({{"level", line.level == LogLine::Level::Error ? "error" : "info"}, {"text", line.text}});
  return out;
}

}  // namespace

std::string ScenarioDump::Make(std::string_view label, const Scene& scene) {
  const MapMgr* map = MapMgr::Instance();
  const GameMgr* mgr = GameMgr::Instance();
  const LevelsEntity* board = map ? map->Board() : nullptr;
  const Camera& camera = scene.Camera();
  Json j;
  j["label"] = std::string(label);
  j["frame"] = scene.FrameCount();
  j["run"] = RunJson(map);
  j["camera"] = {{"size", Num(camera.size)}, {"x", Num(camera.position.x)}, {"y", Num(camera.position.y)}};
  j["board"] = board ? BoardJson(*board) : Json(nullptr);
  // Only runs on the prototype board carry it, so every other dump keeps its keys.
  if (Json prototype = PrototypeJson(scene); !prototype.is_null()) j["prototype"] = std::move(prototype);
  if (const Node* node = scene.Find("LevelEditor"))
    if (const auto* editor = node->GetComponent<editor::LevelEditor>()) j["editor"] = editor->StateJson();
  const GameLevelSystem* hud = GameLevelSystem::Existing();
  j["hud"] = {{"useItem", hud ? static_cast<int>(hud->useItem) : 0}};
  const std::vector<ScreenRoot> visible = VisibleScreens(mgr);
  j["screens"] = Screens(visible);
  j["ui"] = Ui(visible);
  j["error_box"] = ErrorBox(mgr);
  j["ad"] = AdOnScreen();
  j["services"] = ServicesState();
  auto [prefs, others] = PrefsJson(scene.Services().GetPrefs());
  j["prefs"] = std::move(prefs);
  j["other_prefs"] = others;
  j["logs"] = Logs();
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace sg
