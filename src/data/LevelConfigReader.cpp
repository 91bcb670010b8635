/*
 * Turns level JSON into a LevelConfig in one pass, with no document tree in between. The parser
 * calls a handler that keeps a stack with one frame per open object or array; a key looks up where
 * its value goes, and the next value event stores it there, opens a frame for it, or refuses its
 * type. Unknown keys open throwaway frames, so whatever they hold is passed over. The first
 * failure writes a path-prefixed message and returns false, which stops the parser. A level that
 * maps completely still has to pass CheckLevelConfig before it is returned.
 */
#include "data/LevelConfigReader.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "data/LevelConfigCheck.h"

namespace sg {
namespace {

using nlohmann::json;

// Nested Children deeper than this are refused; the game reads three levels at most (glued
// group, member, embedded child).
constexpr int kMaxChildDepth = 16;

// Level files are mapped straight from the parser's events into the records: building a JSON
// document first costs more than the mapping itself.
enum class Kind { Level, Wall, Shape, Obstacle, Walk, Point, List, IntList, Skip };

// What the value after a key goes into.
enum class Slot { None, Int, Str, OptStr, Point, OptPoint, List, IntList };

// The destination of one value. The target is untyped and cast back without a check, so slot and
// target must agree: Int goes with int*, Str with std::string*, OptStr with an optional string,
// Point with PointVer3*, OptPoint with an optional PointVer3, IntList with a vector of int, and
// List with a vector of the record that itemKind names.
struct Field {
  Field() = default;
  Field(Slot s, void* t, Kind item = Kind::Skip, bool marks = false)
      : slot(s), target(t), itemKind(item), marksPresent(marks) {}
  Slot slot = Slot::None;
  void* target = nullptr;
  Kind itemKind = Kind::Skip;  // for Slot::List
  bool marksPresent = false;   // storing a string sets the owning frame's `present`
};

// One open JSON object or array. Which members matter depends on kind: records use pending and
// pendingKey, lists use itemKind and index, and Skip uses none of them.
struct Frame {
  Frame(Kind k, void* t = nullptr, Kind item = Kind::Skip) : kind(k), target(t), itemKind(item) {}  // NOLINT
  Kind kind;
  void* target = nullptr;  // the record, or the vector of a list
  Kind itemKind = Kind::Skip;
  long index = -1;         // position in the parent list, for list items
  int depth = 0;           // Children depth of a shape, or of the shape owning a list
  bool present = false;    // MapData of the level, ObjName of a wall
  // Set by key() and emptied once the value has been taken. An empty Field has Slot::None, which
  // means the value is ignored.
  Field pending;
  // Outlives pending on purpose: while a nested value is open, Path() still reads the key it was
  // opened under.
  std::string pendingKey;  // short keys: stays in the string's own buffer
};

Field IntField(int& target) { return Field(Slot::Int, &target); }
Field StrField(std::string& target, bool marksPresent = false) {
  return Field(Slot::Str, &target, Kind::Skip, marksPresent);
}
Field PointField(PointVer3& target) { return Field(Slot::Point, &target); }
template <class T>
Field ListField(std::vector<T>& target, Kind item) {
  return Field(Slot::List, &target, item);
}

class Mapper final : public json::json_sax_t {
 public:
  // The handler keeps references to both arguments, so they must outlive the parse. The reserve
  // covers ordinary nesting; deeper input makes the stack reallocate.
  explicit Mapper(LevelConfig& level, std::string& error) : level_(level), error_(error) { stack_.reserve(16); }

  bool null() override { return Scalar(nullptr); }
  bool boolean(bool) override { return Scalar("boolean"); }
  bool number_integer(number_integer_t v) override { return Integer(v); }
  bool number_unsigned(number_unsigned_t v) override {
    // Tested before the cast, because a large unsigned value would not fit an int64. 3000000000
    // becomes nullopt, which is an error for an integer field but is still ignored under an
    // unknown key.
    if (v > static_cast<number_unsigned_t>(std::numeric_limits<int>::max())) return Integer(std::nullopt);
    return Integer(static_cast<std::int64_t>(v));
  }
  // A number written with a fraction or exponent lands here even when it is whole, so 5.0 in an
  // integer field is refused.
  bool number_float(number_float_t, const string_t&) override { return Scalar("number"); }
  bool binary(binary_t&) override { return Scalar("binary"); }
  bool string(string_t& v) override;
  bool key(string_t& k) override;
  bool start_object(std::size_t) override;
  bool end_object() override;
  bool start_array(std::size_t) override;
  bool end_array() override;
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    if (error_.empty()) error_ = std::string("not JSON: ") + e.what();
    return false;
  }

 private:
  Field Lookup(Frame& f, std::string_view k);
  Field LevelField(std::string_view k);
  Field WallField(CWallData& w, std::string_view k);
  Field ShapeField(CTreeData& s, std::string_view k);
  bool Integer(std::optional<std::int64_t> v);
  bool Scalar(const char* typeName);
  bool PushListItem(Frame& list);
  // May reallocate the stack, so a Frame reference taken earlier must not be used after this call.
  bool Push(Frame frame) {
    stack_.push_back(std::move(frame));
    return true;
  }

  std::string Path() const;
  bool Fail(std::string where, std::string_view what);
  bool FailHere(std::string_view what);
  bool TypeError(const char* got);

  LevelConfig& level_;
  std::string& error_;
  std::vector<Frame> stack_;
  bool rootSeen_ = false;
};

// Keys match exactly, case included: walls and shapes use "point", obstacles and floor tiles
// "Point". A key that matches nothing yields an empty Field, so a misspelt one is skipped without
// an error.
Field Mapper::Lookup(Frame& f, std::string_view k) {
  switch (f.kind) {
    case Kind::Level: return LevelField(k);
    case Kind::Wall: return WallField(*static_cast<CWallData*>(f.target), k);
    case Kind::Shape: return ShapeField(*static_cast<CTreeData*>(f.target), k);
    case Kind::Obstacle: {
      auto& o = *static_cast<CObstacles*>(f.target);
      if (k == "ObstacleID") return IntField(o.ObstacleID);
      if (k == "ColorID") return IntField(o.ColorID);
      if (k == "Point") return PointField(o.Point);
      return {};
    }
    case Kind::Walk: {
      auto& w = *static_cast<CWalkData*>(f.target);
      if (k == "walkID") return IntField(w.walkID);
      if (k == "Point") return PointField(w.Point);
      return {};
    }
    case Kind::Point: {
      auto& p = *static_cast<PointVer3*>(f.target);
      // Coordinates are kept as text. A bare number such as "x": 3 is a type error here, and
      // whether the text reads as a number is left to CheckLevelConfig.
      if (k == "x") return StrField(p.x);
      if (k == "y") return StrField(p.y);
      if (k == "z") return StrField(p.z);
      return {};
    }
    // No key gets this far: key() returns early for Skip frames, and JSON arrays have no keys.
    default: return {};
  }
}

Field Mapper::LevelField(std::string_view k) {
  LevelConfig& l = level_;
  if (k == "ID") return IntField(l.ID);
  if (k == "CreameraSize") return Field(Slot::OptStr, &l.CreameraSize);
  if (k == "CreameraPoint") return PointField(l.CreameraPoint);
  if (k == "RunTime") return IntField(l.RunTime);
  if (k == "Width") return IntField(l.Width);
  if (k == "Height") return IntField(l.Height);
  if (k == "MapData") return StrField(l.MapData, true);
  if (k == "wallDatas") return ListField(l.wallDatas, Kind::Wall);
  if (k == "walkDatas") return ListField(l.walkDatas, Kind::Walk);
  if (k == "shapeDatas") return ListField(l.shapeDatas, Kind::Shape);
  if (k == "obstacles") return ListField(l.obstacles, Kind::Obstacle);
  if (k == "bGuide") return IntField(l.bGuide);
  // Optional, so a guide point that was never given stays distinct from one given as an empty
  // object.
  if (k == "startPoint") return Field(Slot::OptPoint, &l.startPoint);
  if (k == "endPoint") return Field(Slot::OptPoint, &l.endPoint);
  return {};
}

Field Mapper::WallField(CWallData& w, std::string_view k) {
  if (k == "point") return PointField(w.point);
  if (k == "ColorID") return IntField(w.ColorID);
  if (k == "WallType") return IntField(w.WallType);
  if (k == "bOpen") return IntField(w.bOpen);
  if (k == "ObjName") return StrField(w.ObjName, true);
  if (k == "DoorPoint") return ListField(w.DoorPoint, Kind::Point);
  if (k == "bFreeze") return IntField(w.bFreeze);
  if (k == "bLock") return IntField(w.bLock);
  return {};
}

Field Mapper::ShapeField(CTreeData& s, std::string_view k) {
  if (k == "point") return PointField(s.point);
  if (k == "ColorID") return IntField(s.ColorID);
  if (k == "ShapeID") return IntField(s.ShapeID);
  if (k == "ShapeScale") return PointField(s.ShapeScale);
  if (k == "Arrow") return IntField(s.Arrow);
  if (k == "Freeze") return IntField(s.Freeze);
  if (k == "Starsign") return IntField(s.Starsign);
  if (k == "Key") return IntField(s.Key);
  if (k == "Lock") return IntField(s.Lock);
  if (k == "Scissors") return IntField(s.Scissors);
  if (k == "eRope") return Field(Slot::IntList, &s.eRope);
  if (k == "Boom") return IntField(s.Boom);
  if (k == "UpExits") return ListField(s.UpExits, Kind::Point);
  if (k == "DownExits") return ListField(s.DownExits, Kind::Point);
  if (k == "LiftExits") return ListField(s.LiftExits, Kind::Point);
  if (k == "RightExits") return ListField(s.RightExits, Kind::Point);
  if (k == "Embedded") return IntField(s.Embedded);
  if (k == "Children") return ListField(s.Children, Kind::Shape);
  if (k == "CoverCount") return IntField(s.CoverCount);
  return {};
}

bool Mapper::key(string_t& k) {
  Frame& f = stack_.back();
  if (f.kind == Kind::Skip) return true;
  f.pending = Lookup(f, k);
  f.pendingKey = k;
  return true;
}

// Takes any integer; an empty optional stands for one already known to be too large. Range is
// judged only once a destination is found, so ignored values may have any size.
bool Mapper::Integer(std::optional<std::int64_t> v) {
  if (stack_.empty()) return TypeError("number");
  Frame& f = stack_.back();
  if (f.kind == Kind::Skip) return true;
  int* out = nullptr;
  if (f.kind == Kind::IntList) {
    auto& list = *static_cast<std::vector<int>*>(f.target);
    // The slot is added before the range check because FailHere names the last element of an
    // integer list. With [4, 3000000000] the error then points at [1].
    list.push_back(0);
    out = &list.back();
  } else if (f.pending.slot == Slot::Int) {
    out = static_cast<int*>(f.pending.target);
  } else {
    return Scalar("number");
  }
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
    return FailHere("integer out of the 32-bit range");
  }
  *out = static_cast<int>(*v);
  f.pending = {};
  return true;
}

// A scalar that is not an integer; `typeName` null for JSON null, which counts as an absent key.
bool Mapper::Scalar(const char* typeName) {
  if (stack_.empty()) return TypeError(typeName ? typeName : "null");
  Frame& f = stack_.back();
  if (f.kind == Kind::Skip) return true;
  if (f.kind == Kind::List || f.kind == Kind::IntList) return TypeError(typeName ? typeName : "null");
  // Null leaves the field as it was: its default, or the value an earlier duplicate key stored.
  // Inside a list there is no default to keep, so the line above refuses null there.
  if (!typeName || f.pending.slot == Slot::None) {
    f.pending = {};
    return true;
  }
  return TypeError(typeName);
}

bool Mapper::string(string_t& v) {
  if (stack_.empty()) return TypeError("string");
  Frame& f = stack_.back();
  if (f.kind == Kind::Skip) return true;
  if (f.kind != Kind::List && f.kind != Kind::IntList) {
    if (f.pending.slot == Slot::Str) {
      *static_cast<std::string*>(f.pending.target) = std::move(v);
      // Only a stored string counts as present, even an empty one. A null MapData or ObjName
      // leaves the flag unset and fails when the object closes.
      if (f.pending.marksPresent) f.present = true;
      f.pending = {};
      return true;
    }
    if (f.pending.slot == Slot::OptStr) {
      *static_cast<std::optional<std::string>*>(f.pending.target) = std::move(v);
      f.pending = {};
      return true;
    }
    if (f.pending.slot == Slot::None) return true;
  }
  return TypeError("string");
}

bool Mapper::start_object(std::size_t) {
  if (stack_.empty()) {
    if (rootSeen_) return TypeError("object");
    rootSeen_ = true;
    return Push({Kind::Level, &level_});
  }
  Frame& f = stack_.back();
  // Skipped content pushes a frame for each nested object or array too, so that the closing events
  // pop the right ones.
  if (f.kind == Kind::Skip) return Push({Kind::Skip});
  if (f.kind == Kind::List) return PushListItem(f);
  if (f.kind == Kind::IntList) return TypeError("object");
  switch (f.pending.slot) {
    case Slot::None: return Push({Kind::Skip});
    // The point is reset first, so a repeated key replaces it whole instead of mixing old and new
    // parts. The optional case gets the same effect from emplace.
    case Slot::Point: {
      auto* p = static_cast<PointVer3*>(f.pending.target);
      *p = PointVer3{};
      return Push({Kind::Point, p});
    }
    case Slot::OptPoint: {
      auto& opt = *static_cast<std::optional<PointVer3>*>(f.pending.target);
      return Push({Kind::Point, &opt.emplace()});
    }
    default: return TypeError("object");
  }
}

template <class T>
T& Emplace(void* list) {
  return static_cast<std::vector<T>*>(list)->emplace_back();
}

// Appends a record and opens a frame pointing into the vector. Growing the vector may move earlier
// records, but their frames are already popped, since a list gets its next item only after the
// previous one has closed.
bool Mapper::PushListItem(Frame& list) {
  Frame item{list.itemKind};
  item.index = list.index;  // a list frame counts its items in `index`
  item.depth = list.depth + 1;
  switch (list.itemKind) {
    case Kind::Wall: item.target = &Emplace<CWallData>(list.target); break;
    case Kind::Walk: item.target = &Emplace<CWalkData>(list.target); break;
    case Kind::Obstacle: item.target = &Emplace<CObstacles>(list.target); break;
    case Kind::Point: item.target = &Emplace<PointVer3>(list.target); break;
    case Kind::Shape:
      // Top-level shapes have depth 0, so depth 16 is accepted and 17 refused. Checking before the
      // append and the count leaves list.index on the refused item, which the error then names.
      if (item.depth > kMaxChildDepth) return FailHere("nested too deeply");
      item.target = &Emplace<CTreeData>(list.target);
      break;
    default: return TypeError("object");
  }
  // Must come before Push, which may reallocate the stack and leave `list` dangling.
  ++list.index;
  return Push(std::move(item));
}

bool Mapper::end_object() {
  if (stack_.empty()) return true;
  Frame& f = stack_.back();
  // Checked at the closing brace because keys may come in any order. The wall's frame is still on
  // the stack, so Path() ends at the wall itself, as in "wallDatas[3].ObjName: is absent".
  if (f.kind == Kind::Wall && !f.present) return Fail(Path() + ".ObjName", "is absent");
  if (f.kind == Kind::Level && !f.present) return Fail("MapData", "is absent");
  stack_.pop_back();
  if (!stack_.empty()) stack_.back().pending = {};
  return true;
}

bool Mapper::start_array(std::size_t) {
  if (stack_.empty()) return TypeError("array");
  Frame& f = stack_.back();
  if (f.kind == Kind::Skip || (f.kind != Kind::List && f.kind != Kind::IntList && f.pending.slot == Slot::None)) {
    return Push({Kind::Skip});
  }
  if (f.kind == Kind::List || f.kind == Kind::IntList) return TypeError("array");
  if (f.pending.slot == Slot::IntList) {
    auto* list = static_cast<std::vector<int>*>(f.pending.target);
    // Emptied so that a repeated key replaces the list instead of extending it; the record lists
    // below do the same.
    list->clear();
    return Push({Kind::IntList, list});
  }
  if (f.pending.slot != Slot::List) return TypeError("array");
  Frame list{Kind::List, f.pending.target, f.pending.itemKind};
  list.index = 0;  // items seen so far; the list's own place is its parent's pending key
  // Items get the list's depth plus one. The -1 gives shapes in shapeDatas depth 0; the Children
  // list of such a shape has depth 0, and its items depth 1.
  list.depth = f.kind == Kind::Shape ? f.depth : -1;
  switch (f.pending.itemKind) {
    case Kind::Wall: static_cast<std::vector<CWallData>*>(list.target)->clear(); break;
    case Kind::Walk: static_cast<std::vector<CWalkData>*>(list.target)->clear(); break;
    case Kind::Obstacle: static_cast<std::vector<CObstacles>*>(list.target)->clear(); break;
    case Kind::Point: static_cast<std::vector<PointVer3>*>(list.target)->clear(); break;
    case Kind::Shape: static_cast<std::vector<CTreeData>*>(list.target)->clear(); break;
    default: break;
  }
  return Push(std::move(list));
}

bool Mapper::end_array() {
  if (stack_.empty()) return true;
  stack_.pop_back();
  if (!stack_.empty()) stack_.back().pending = {};
  return true;
}

// Appended piecewise: GCC 12 warns falsely (-Wrestrict) about "[" + to_string(i) + "]".
void AppendIndex(std::string& out, std::size_t index) {
  out += '[';
  out += std::to_string(index);
  out += ']';
}

// Renders where the parser is: record keys joined by '.', list items as [i].
std::string Mapper::Path() const {
  std::string out;
  // Stops one frame short of the top, whose own key or item FailHere adds. For a bad x in an
  // embedded child, this gives "shapeDatas[2].Children[0].point" and FailHere appends ".x".
  for (std::size_t i = 0; i + 1 < stack_.size(); ++i) {
    const Frame& f = stack_[i];
    const Frame& child = stack_[i + 1];
    if (f.kind == Kind::List || f.kind == Kind::IntList) {
      AppendIndex(out, static_cast<std::size_t>(child.index));
    } else {
      if (!out.empty()) out += '.';
      out += f.pendingKey;
    }
  }
  return out;
}

// The place of the value being read now: the top frame's pending key, or its next item.
bool Mapper::FailHere(std::string_view what) {
  std::string where = Path();
  if (!stack_.empty()) {
    const Frame& f = stack_.back();
    if (f.kind == Kind::List) {
      AppendIndex(where, static_cast<std::size_t>(f.index));
    } else if (f.kind == Kind::IntList) {
      // Relies on the caller having already appended an element for the failing item; on an empty
      // list the subtraction would wrap around.
      AppendIndex(where, static_cast<std::vector<int>*>(f.target)->size() - 1);
    } else {
      if (!where.empty()) where += '.';
      where += f.pendingKey;
    }
  }
  return Fail(std::move(where), what);
}

// Derives the expected type from the top frame, so it must run before pending is cleared. With no
// frame open the root itself is wrong, and the message carries no path.
bool Mapper::TypeError(const char* got) {
  const char* expected = "expected a JSON object";
  if (!stack_.empty()) {
    const Frame& f = stack_.back();
    if (f.kind == Kind::List) {
      expected = "expected an object";
    } else if (f.kind == Kind::IntList) {
      // The extra element never reaches a caller, because a failed parse discards the whole level.
      static_cast<std::vector<int>*>(f.target)->push_back(0);  // so the path names this item
      expected = "expected an integer";
    } else {
      switch (f.pending.slot) {
        case Slot::Int: expected = "expected an integer"; break;
        case Slot::Str:
        case Slot::OptStr: expected = "expected a string"; break;
        case Slot::Point:
        case Slot::OptPoint: expected = "expected an object"; break;
        default: expected = "expected an array"; break;
      }
    }
  }
  return FailHere(std::string(expected) + ", got " + got);
}

// Always returns false, so a callback can return its result directly and stop the parser.
bool Mapper::Fail(std::string where, std::string_view what) {
  error_ = where.empty() ? std::string(what) : where + ": " + std::string(what);
  return false;
}

}  // namespace

std::optional<LevelConfig> ParseLevelConfig(std::string_view text, std::string& error) {
  // An empty error is how later code tells that no message has been set yet, so text left from an
  // earlier call must go first.
  error.clear();
  try {
    LevelConfig level;
    Mapper mapper(level, error);
    const bool mapped = json::sax_parse(text.begin(), text.end(), &mapper);
    if (!mapped) {
      if (error.empty()) error = "not JSON";
      return std::nullopt;
    }
    // Runs on the complete record, since some rules join several fields, such as MapData against
    // Width and Height, and keys arrive in any order.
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
