/*
 * Turns the text of a scene file into a PrototypeScene, or into a one-line error that names the
 * place at fault. Parse hands the JSON document to a Reader, which writes straight into the scene
 * it was given and stops at the first problem. The reading order matters: the size comes first
 * because the map's length and the cells' bounds are checked against it, and the map comes before
 * the shapes because each shape cell is looked up in it. After a failure the half-filled scene is
 * dropped, so a caller gets either a checked scene or none.
 */
#include "prototype/PrototypeScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "platform/Json.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

namespace sg {
namespace {

constexpr int kMaxColour = 13;
constexpr int kMaxTime = 100'000;
constexpr int kMaxSlide = 64;

// Quotes a bad value in an error. The dump is compact and replaces invalid UTF-8, which would
// otherwise make it throw while the message is being built; a long value is cut after 40 bytes and
// marked with dots.
std::string Shown(const Json& v) {
  std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  constexpr std::size_t kMax = 40;
  return s.size() > kMax ? s.substr(0, kMax) + "..." : s;
}

// Accepts integers only, so 3.0 is refused although its value is whole. The range is checked in 64
// bits before narrowing: 4294967297 is turned away instead of wrapping to 1.
std::optional<int> IntIn(const Json& v, int lo, int hi) {
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<std::int64_t>();
  if (i < lo || i > hi) return std::nullopt;
  return static_cast<int>(i);
}

// Reading a scene: each step answers "" or what is wrong, naming the place.
class Reader {
 public:
  explicit Reader(PrototypeScene& out) : out_(out) {}

  std::string Root(const Json& root);

 private:
  std::string Size(const Json& root);
  std::string Map(const Json& v);
  std::string Shapes(const Json& v);
  std::string Shape(const Json& v, const std::string& where, PrototypeShape& shape);
  std::string Exits(const Json& v, const std::string& where, PrototypeShape& shape);
  std::string Hand(const Json& v);
  std::string Cell(const Json& v, const std::string& where, Vec2i& out, bool onBoard) const;
  std::string Cells(const Json& v, const std::string& where, std::vector<Vec2i>& out, bool onBoard) const;

  // The caller's scene, filled in as the reading goes on; it must outlive the reader, and after an
  // error it holds only part of the file.
  PrototypeScene& out_;
};

// Checks the keys before any value, so a misspelt optional key such as "tiem" is reported rather
// than silently leaving the default in place. "time" and "hand" may be absent: the time then stays
// at kDefaultTime and both hand points stay empty.
std::string Reader::Root(const Json& root) {
  if (!root.is_object()) return "a prototype scene is a JSON object";
  for (const auto& [key, value] : root.items()) {
    if (key != "width" && key != "height" && key != "map" && key != "time" && key != "shapes" && key != "hand")
      return fmt::format("unknown key \"{}\"", key);
  }
  // Map multiplies the width and height read here, and Cell compares against them; read later,
  // they would still be 0 and every cell would count as off the board.
  if (std::string e = Size(root); !e.empty()) return e;
  if (!root.contains("map")) return "\"map\" is missing";
  if (std::string e = Map(root["map"]); !e.empty()) return e;
  if (root.contains("time")) {
    const auto t = IntIn(root["time"], 1, kMaxTime);
    if (!t) return fmt::format("\"time\" wants whole seconds from 1 to {}, not {}", kMaxTime, Shown(root["time"]));
    out_.time = *t;
  }
  if (!root.contains("shapes")) return "\"shapes\" is missing";
  if (std::string e = Shapes(root["shapes"]); !e.empty()) return e;
  if (root.contains("hand")) return Hand(root["hand"]);
  return "";
}

// Both sides share the range 1 to kMaxSide, so a board has at least one cell and at most 32 * 32 =
// 1024.
std::string Reader::Size(const Json& root) {
  for (const char* key : {"width", "height"}) {
    if (!root.contains(key)) return fmt::format("\"{}\" is missing", key);
    const auto n = IntIn(root[key], 1, PrototypeScene::kMaxSide);
    if (!n) return fmt::format("\"{}\" wants a whole number of cells from 1 to {}, not {}", key, PrototypeScene::kMaxSide, Shown(root[key]));
    (std::string_view(key) == "width" ? out_.width : out_.height) = *n;
  }
  return "";
}

std::string Reader::Map(const Json& v) {
  if (!v.is_string()) return fmt::format("\"map\" wants a text of digits, not {}", Shown(v));
  for (char c : v.get<std::string>()) {
    if (c == ' ') continue;  // spaces may group the columns
    if (c < '0' || c > '9') return fmt::format("\"map\" holds '{}': only digits and spaces are allowed", c);
    out_.map += c;
  }
  // Counts the digits after the spaces are dropped. A 3 x 2 board needs 6, so "00 01 00" fits, and
  // its '1' at index 3 blocks the cell x = 1, y = 1.
  const std::size_t want = static_cast<std::size_t>(out_.width) * static_cast<std::size_t>(out_.height);
  if (out_.map.size() != want)
    return fmt::format("\"map\" has {} digits; a {} x {} board needs {}", out_.map.size(), out_.width, out_.height, want);
  return "";
}

// Tells three mistakes apart: a value that isn't a pair of integers, a pair far outside any board,
// and a pair just outside this one. On a board 6 cells wide, [70, 0] fails the wide range of -32
// to 64, while [7, 0] passes it and is refused by the board check with the board's size in the
// message.
std::string Reader::Cell(const Json& v, const std::string& where, Vec2i& out, bool onBoard) const {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
    return fmt::format("{} wants a cell [x, y] of two whole numbers, not {}", where, Shown(v));
  const auto x = IntIn(v[0], -PrototypeScene::kMaxSide, 2 * PrototypeScene::kMaxSide);
  const auto y = IntIn(v[1], -PrototypeScene::kMaxSide, 2 * PrototypeScene::kMaxSide);
  if (!x || !y) return fmt::format("{} {} is far off the board", where, Shown(v));
  out = {*x, *y};
  if (onBoard && (out.x < 0 || out.y < 0 || out.x >= out_.width || out.y >= out_.height))
    return fmt::format("{} {} is off the {} x {} board", where, Shown(v), out_.width, out_.height);
  return "";
}

// Appends to `out` and stops at the first bad cell, whose index becomes part of the place, as in
// "shapes[0].cells[2]". An empty list is accepted here; Shape refuses one for its own cells.
std::string Reader::Cells(const Json& v, const std::string& where, std::vector<Vec2i>& out, bool onBoard) const {
  if (!v.is_array()) return fmt::format("{} wants a list of cells, not {}", where, Shown(v));
  for (std::size_t i = 0; i < v.size(); ++i) {
    Vec2i c;
    if (std::string e = Cell(v[i], fmt::format("{}[{}]", where, i), c, onBoard); !e.empty()) return e;
    out.push_back(c);
  }
  return "";
}

std::string Reader::Shapes(const Json& v) {
  if (!v.is_array() || v.empty()) return "\"shapes\" wants a list of at least one shape";
  // The cells held by the shapes read so far. Shape has already refused a cell listed twice within
  // one shape, so a failed insert here means that an earlier shape holds the cell.
  std::set<Vec2i> taken;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string where = fmt::format("shapes[{}]", i);
    PrototypeShape shape;
    if (std::string e = Shape(v[i], where, shape); !e.empty()) return e;
    for (Vec2i c : shape.cells) {
      if (!taken.insert(c).second) return fmt::format("{} takes cell [{}, {}], which another shape holds", where, c.x, c.y);
    }
    out_.shapes.push_back(std::move(shape));
  }
  return "";
}

// Reads one shape into `shape`. The order of the cells is kept because the first one becomes the
// anchor, on which the shape's position and its exits rest.
std::string Reader::Shape(const Json& v, const std::string& where, PrototypeShape& shape) {
  if (!v.is_object()) return where + " wants an object";
  for (const auto& [key, value] : v.items())
    if (key != "colour" && key != "cells" && key != "size" && key != "exits")
      return fmt::format("{}: unknown key \"{}\"", where, key);
  if (v.contains("colour")) {
    const auto c = IntIn(v["colour"], 1, kMaxColour);
    if (!c) return fmt::format("{}.colour wants a colour from 1 to {}, not {}", where, kMaxColour, Shown(v["colour"]));
    shape.colour = *c;
  }
  if (!v.contains("cells")) return where + ".cells is missing";
  if (std::string e = Cells(v["cells"], where + ".cells", shape.cells, true); !e.empty()) return e;
  if (shape.cells.empty()) return where + ".cells wants at least one cell";
  for (std::size_t i = 0; i < shape.cells.size(); ++i) {
    const Vec2i c = shape.cells[i];
    // The cells were read with the board check on, so this index can't leave the map.
    if (out_.map[static_cast<std::size_t>(c.x * out_.height + c.y)] != '0')
      return fmt::format("{}.cells[{}] [{}, {}] is a blocked cell", where, i, c.x, c.y);
    if (std::count(shape.cells.begin(), shape.cells.end(), c) > 1)
      return fmt::format("{}.cells lists [{}, {}] twice", where, c.x, c.y);
  }
  // The list isn't empty at this point, so the iterators can be dereferenced. The extent counts
  // both end cells: x from 2 to 3 gives a width of 3 - 2 + 1 = 2.
  auto [minX, maxX] = std::minmax_element(shape.cells.begin(), shape.cells.end(), [](Vec2i a, Vec2i b) { return a.x < b.x; });
  auto [minY, maxY] = std::minmax_element(shape.cells.begin(), shape.cells.end(), [](Vec2i a, Vec2i b) { return a.y < b.y; });
  shape.width = maxX->x - minX->x + 1;
  shape.height = maxY->y - minY->y + 1;
  // A given size replaces the measured one. Shapegraph uses it to limit how far the anchor may go,
  // so it changes the shape's reach on the board but not the cells it covers.
  if (v.contains("size")) {
    const Json& s = v["size"];
    // Anything but an array of two ends up as an empty value, so a wrong form and a wrong number
    // share one message.
    const auto w = s.is_array() && s.size() == 2 ? IntIn(s[0], 1, PrototypeScene::kMaxSide) : std::nullopt;
    const auto h = s.is_array() && s.size() == 2 ? IntIn(s[1], 1, PrototypeScene::kMaxSide) : std::nullopt;
    if (!w || !h) return fmt::format("{}.size wants [width, height] in whole cells, not {}", where, Shown(s));
    shape.width = *w;
    shape.height = *h;
  }
  if (v.contains("exits")) return Exits(v["exits"], where + ".exits", shape);
  return "";
}

// Fills in the ways the file names; the others keep a slide of 0, which means no exit. That is why
// a slide given in the file must be at least 1.
std::string Reader::Exits(const Json& v, const std::string& where, PrototypeShape& shape) {
  if (!v.is_object()) return where + " wants an object of \"up\", \"down\", \"left\" and \"right\"";
  for (const auto& [key, value] : v.items()) {
    PrototypeExit* exit = key == "up" ? &shape.up : key == "down" ? &shape.down : key == "left" ? &shape.left
                        : key == "right" ? &shape.right : nullptr;
    const std::string here = where + "." + key;
    if (!exit) return fmt::format("{}: unknown way \"{}\" (up, down, left or right)", where, key);
    // With both keys present, a size of exactly 2 also rules out any extra key.
    if (!value.is_object() || !value.contains("slide") || !value.contains("at") || value.size() != 2)
      return here + " wants {\"slide\": cells, \"at\": [cells]}";
    const auto slide = IntIn(value["slide"], 1, kMaxSlide);
    if (!slide) return fmt::format("{}.slide wants whole cells from 1 to {}, not {}", here, kMaxSlide, Shown(value["slide"]));
    exit->slide = *slide;
    if (std::string e = Cells(value["at"], here + ".at", exit->at, true); !e.empty()) return e;
  }
  return "";
}

// The points may be fractional, unlike cells, and may lie off the board by up to 64 in either
// direction. Both ends are required, so a scene that reads has both points or neither, and
// BuildPrototypeBoard tests for both.
std::string Reader::Hand(const Json& v) {
  if (!v.is_object() || !v.contains("from") || !v.contains("to") || v.size() != 2)
    return "\"hand\" wants {\"from\": [x, y], \"to\": [x, y]}";
  for (const char* key : {"from", "to"}) {
    const Json& p = v[key];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      return fmt::format("hand.{} wants a point [x, y] of two numbers, not {}", key, Shown(p));
    const Vec2 at{p[0].get<float>(), p[1].get<float>()};
    if (std::abs(at.x) > 2 * PrototypeScene::kMaxSide || std::abs(at.y) > 2 * PrototypeScene::kMaxSide)
      return fmt::format("hand.{} {} is far off the board", key, Shown(p));
    (std::string_view(key) == "from" ? out_.handFrom : out_.handTo) = at;
  }
  return "";
}

}  // namespace

// The nesting limit is handed to the JSON parser, so a deeply nested text is turned down before
// the Reader sees it.
std::optional<PrototypeScene> PrototypeScene::Parse(std::string_view text, std::string& error) {
  constexpr int kMaxNesting = 64;
  const std::optional<Json> parsed = ParseJsonDocument(text, kMaxNesting, error);
  if (!parsed) return std::nullopt;
  const Json& root = *parsed;
  PrototypeScene scene;
  // The steps check types before they read values; an exception that the JSON library still throws
  // becomes an ordinary error here instead of leaving Parse.
  try {
    if (std::string e = Reader(scene).Root(root); !e.empty()) {
      error = OneLine(std::move(e));
      return std::nullopt;
    }
  } catch (const Json::exception& e) {
    error = OneLine(fmt::format("cannot read the scene: {}", e.what()));
    return std::nullopt;
  }
  return scene;
}

// When the file can't be read, Parse isn't called and `error` stays as ReadTextFile left it.
std::optional<PrototypeScene> PrototypeScene::Read(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> text = ReadTextFile(file, error);
  return text ? Parse(*text, error) : std::nullopt;
}

}  // namespace sg
