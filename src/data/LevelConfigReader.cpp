#include "data/LevelConfigReader.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/LevelConfigCheck.h"

namespace sg {
namespace {

using nlohmann::json;

// Nested Children deeper than this are refused rather than mapped recursively; the game reads
// three levels at most (glued group, member, embedded child).
constexpr int kMaxChildDepth = 16;

// A field's place in the tree, rendered only when something is wrong.
struct Path {
  const Path* parent = nullptr;
  std::string_view key;
  long index = -1;

  std::string Render() const {
    std::string head = parent ? parent->Render() : std::string();
    if (index >= 0) return head + "[" + std::to_string(index) + "]";
    if (head.empty()) return std::string(key);
    return head + "." + std::string(key);
  }
};

Path Field(const Path& parent, std::string_view key) { return Path{&parent, key, -1}; }
Path Item(const Path& parent, std::size_t index) { return Path{&parent, {}, static_cast<long>(index)}; }

class Mapper {
 public:
  explicit Mapper(std::string& error) : error_(error) {}

  bool Level(const json& j, LevelConfig& out) {
    const Path root{};
    if (!j.is_object()) return Fail(root, "expected a JSON object", j);
    bool mapPresent = false;
    bool ok = Int(j, root, "ID", out.ID) && OptStr(j, root, "CreameraSize", out.CreameraSize) &&
              Point(j, root, "CreameraPoint", out.CreameraPoint) && Int(j, root, "RunTime", out.RunTime) &&
              Int(j, root, "Width", out.Width) && Int(j, root, "Height", out.Height) &&
              Str(j, root, "MapData", out.MapData, &mapPresent) &&
              List(j, root, "wallDatas", out.wallDatas, &Mapper::Wall) &&
              List(j, root, "walkDatas", out.walkDatas, &Mapper::Walk) &&
              List(j, root, "shapeDatas", out.shapeDatas, &Mapper::TopShape) &&
              List(j, root, "obstacles", out.obstacles, &Mapper::Obstacle) && Int(j, root, "bGuide", out.bGuide) &&
              OptPoint(j, root, "startPoint", out.startPoint) && OptPoint(j, root, "endPoint", out.endPoint);
    if (ok && !mapPresent) return Fail(Field(root, "MapData"), "is absent");
    return ok;
  }

 private:
  bool Wall(const json& j, const Path& at, CWallData& out) {
    bool namePresent = false;
    bool ok = Point(j, at, "point", out.point) && Int(j, at, "ColorID", out.ColorID) &&
              Int(j, at, "WallType", out.WallType) && Int(j, at, "bOpen", out.bOpen) &&
              Str(j, at, "ObjName", out.ObjName, &namePresent) &&
              List(j, at, "DoorPoint", out.DoorPoint, &Mapper::PointRecord) && Int(j, at, "bFreeze", out.bFreeze) &&
              Int(j, at, "bLock", out.bLock);
    if (ok && !namePresent) return Fail(Field(at, "ObjName"), "is absent");
    return ok;
  }

  bool TopShape(const json& j, const Path& at, CTreeData& out) { return Shape(j, at, out, 0); }

  bool Shape(const json& j, const Path& at, CTreeData& out, int depth) {
    if (!(Point(j, at, "point", out.point) && Int(j, at, "ColorID", out.ColorID) &&
          Int(j, at, "ShapeID", out.ShapeID) && Point(j, at, "ShapeScale", out.ShapeScale) &&
          Int(j, at, "Arrow", out.Arrow) && Int(j, at, "Freeze", out.Freeze) &&
          Int(j, at, "Starsign", out.Starsign) && Int(j, at, "Key", out.Key) && Int(j, at, "Lock", out.Lock) &&
          Int(j, at, "Scissors", out.Scissors) && IntList(j, at, "eRope", out.eRope) &&
          Int(j, at, "Boom", out.Boom) && List(j, at, "UpExits", out.UpExits, &Mapper::PointRecord) &&
          List(j, at, "DownExits", out.DownExits, &Mapper::PointRecord) &&
          List(j, at, "LiftExits", out.LiftExits, &Mapper::PointRecord) &&
          List(j, at, "RightExits", out.RightExits, &Mapper::PointRecord) &&
          Int(j, at, "Embedded", out.Embedded) && Int(j, at, "CoverCount", out.CoverCount))) {
      return false;
    }
    const json* children = Find(j, "Children");
    if (!children) return true;
    const Path listAt = Field(at, "Children");
    if (!children->is_array()) return Fail(listAt, "expected an array", *children);
    if (!children->empty() && depth >= kMaxChildDepth) return Fail(listAt, "nested too deeply");
    out.Children.resize(children->size());
    for (std::size_t i = 0; i < children->size(); ++i) {
      const json& item = (*children)[i];
      const Path itemAt = Item(listAt, i);
      if (!item.is_object()) return Fail(itemAt, "expected an object", item);
      if (!Shape(item, itemAt, out.Children[i], depth + 1)) return false;
    }
    return true;
  }

  bool Obstacle(const json& j, const Path& at, CObstacles& out) {
    return Int(j, at, "ObstacleID", out.ObstacleID) && Int(j, at, "ColorID", out.ColorID) &&
           Point(j, at, "Point", out.Point);
  }

  bool Walk(const json& j, const Path& at, CWalkData& out) {
    return Int(j, at, "walkID", out.walkID) && Point(j, at, "Point", out.Point);
  }

  bool PointRecord(const json& j, const Path& at, PointVer3& out) {
    return Str(j, at, "x", out.x) && Str(j, at, "y", out.y) && Str(j, at, "z", out.z);
  }

  // JSON null counts as an absent key: the field keeps its default.
  static const json* Find(const json& obj, std::string_view key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
  }

  bool Int(const json& obj, const Path& at, std::string_view key, int& out) {
    const json* v = Find(obj, key);
    return !v || IntValue(*v, Field(at, key), out);
  }

  bool IntValue(const json& v, const Path& at, int& out) {
    if (!v.is_number_integer()) return Fail(at, "expected an integer", v);
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return Fail(at, "integer out of the 32-bit range");
      }
      out = static_cast<int>(u);
      return true;
    }
    const auto s = v.get<std::int64_t>();
    if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) {
      return Fail(at, "integer out of the 32-bit range");
    }
    out = static_cast<int>(s);
    return true;
  }

  bool Str(const json& obj, const Path& at, std::string_view key, std::string& out, bool* present = nullptr) {
    const json* v = Find(obj, key);
    if (!v) return true;
    if (!v->is_string()) return Fail(Field(at, key), "expected a string", *v);
    out = v->get_ref<const std::string&>();
    if (present) *present = true;
    return true;
  }

  bool OptStr(const json& obj, const Path& at, std::string_view key, std::optional<std::string>& out) {
    bool present = false;
    std::string text;
    if (!Str(obj, at, key, text, &present)) return false;
    if (present) out = std::move(text);
    return true;
  }

  bool Point(const json& obj, const Path& at, std::string_view key, PointVer3& out) {
    const json* v = Find(obj, key);
    if (!v) return true;
    const Path pointAt = Field(at, key);
    if (!v->is_object()) return Fail(pointAt, "expected an object", *v);
    return PointRecord(*v, pointAt, out);
  }

  bool OptPoint(const json& obj, const Path& at, std::string_view key, std::optional<PointVer3>& out) {
    if (!Find(obj, key)) return true;
    out.emplace();
    return Point(obj, at, key, *out);
  }

  bool IntList(const json& obj, const Path& at, std::string_view key, std::vector<int>& out) {
    const json* v = Find(obj, key);
    if (!v) return true;
    const Path listAt = Field(at, key);
    if (!v->is_array()) return Fail(listAt, "expected an array", *v);
    out.assign(v->size(), 0);
    for (std::size_t i = 0; i < v->size(); ++i) {
      if (!IntValue((*v)[i], Item(listAt, i), out[i])) return false;
    }
    return true;
  }

  template <class T>
  bool List(const json& obj, const Path& at, std::string_view key, std::vector<T>& out,
            bool (Mapper::*read)(const json&, const Path&, T&)) {
    const json* v = Find(obj, key);
    if (!v) return true;
    const Path listAt = Field(at, key);
    if (!v->is_array()) return Fail(listAt, "expected an array", *v);
    out.resize(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
      const json& item = (*v)[i];
      const Path itemAt = Item(listAt, i);
      if (!item.is_object()) return Fail(itemAt, "expected an object", item);
      if (!(this->*read)(item, itemAt, out[i])) return false;
    }
    return true;
  }

  bool Fail(const Path& at, std::string_view what, const json& got) {
    return Fail(at, std::string(what) + ", got " + got.type_name());
  }

  bool Fail(const Path& at, std::string_view what) {
    const std::string where = at.Render();
    error_ = where.empty() ? std::string(what) : where + ": " + std::string(what);
    return false;
  }

  std::string& error_;
};

}  // namespace

std::optional<LevelConfig> ParseLevelConfig(std::string_view text, std::string& error) {
  error.clear();
  try {
    json j;
    try {
      j = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
      error = std::string("not JSON: ") + e.what();
      return std::nullopt;
    }
    LevelConfig level;
    Mapper mapper(error);
    if (!mapper.Level(j, level)) return std::nullopt;
    if (!CheckLevelConfig(level, error)) return std::nullopt;
    return level;
  } catch (const std::exception& e) {
    error = std::string("cannot read level: ") + e.what();
  } catch (...) {
    error = "cannot read level";
  }
  return std::nullopt;
}

}  // namespace sg
