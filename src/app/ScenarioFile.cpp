/*
 * Turns the JSON text of a scenario into a ScenarioFile, or into an error text naming the first
 * problem met. Parse hands each top-level key to ParseKey, which picks the parser for that key,
 * and all of them write into one shared result. Steps go through ParseStep, which checks the shape
 * of the object, and then StepValue, which checks the value against its kind. The parsers return
 * an empty string for success and a message otherwise, and the first message ends the parse, so a
 * half-filled result is never handed out. Values are range-checked before they are narrowed to the
 * fields' types.
 */
#include "app/ScenarioFile.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Json.h"

namespace sg {

namespace {

using Kind = ScenarioStep::Kind;

struct StepKey {
  const char* key;
  Kind kind;
};

// A new kind needs a row here and a case in StepValue; with the row alone its step is refused as
// "is not a step".
constexpr StepKey kStepKeys[] = {
    {"frames", Kind::Frames},         {"seconds", Kind::Seconds},   {"press", Kind::Press},
    {"move", Kind::Move},             {"release", Kind::Release},   {"tap", Kind::Tap},
    {"press_px", Kind::PressPx},      {"move_px", Kind::MovePx},    {"tap_px", Kind::TapPx},
    {"button", Kind::Button},         {"ad", Kind::Ad},             {"compliance", Kind::Compliance},
    {"background", Kind::Background},
    {"foreground", Kind::Foreground}, {"clock", Kind::Clock},       {"dump", Kind::Dump},
    {"key", Kind::Key},
};

// The result points into the static table, so it stays valid; null means the key is no step.
const StepKey* FindStepKey(std::string_view key) {
  for (const StepKey& k : kStepKeys)
    if (key == k.key) return &k;
  return nullptr;
}

/// A JSON integer in [lo, hi].
std::optional<std::int64_t> IntegerIn(const Json& v, std::int64_t lo, std::int64_t hi) {
  // Unsigned values come first because is_number_integer is true for them as well. Read straight
  // as int64, 18446744073709551615 would turn into -1 and could pass a range that includes -1.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    const auto i = static_cast<std::int64_t>(u);
    return i >= lo && i <= hi ? std::optional(i) : std::nullopt;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    return i >= lo && i <= hi ? std::optional(i) : std::nullopt;
  }
  // Fractions end here, and so does a whole number written as 1.0, since the JSON library keeps
  // that as a floating-point value.
  return std::nullopt;
}

/// A finite JSON number in [lo, hi].
std::optional<double> NumberIn(const Json& v, double lo, double hi) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  return std::isfinite(d) && d >= lo && d <= hi ? std::optional(d) : std::nullopt;
}

std::optional<Vec2> PointOf(const Json& v) {
  // Whole numbers up to 1e7 lie below 2^24 (16777216), so they survive the narrowing to float
  // exactly.
  constexpr double kLimit = 1e7;
  if (!v.is_array() || v.size() != 2) return std::nullopt;
  const auto x = NumberIn(v[0], -kLimit, kLimit);
  const auto y = NumberIn(v[1], -kLimit, kLimit);
  if (!x || !y) return std::nullopt;
  return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

std::string Shown(const Json& v) {
  // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
  // throw while an error message is being built.
  std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  constexpr std::size_t kMaxShown = 40;
  // The limit counts bytes: a longer value is cut to 40 and gets three dots, 43 in all.
  if (s.size() > kMaxShown) s = s.substr(0, kMaxShown) + "...";
  return s;
}

// Matches exactly, case included. On false `out` keeps what it held, so a default set beforehand
// survives.
bool OneOf(const Json& v, std::initializer_list<const char*> choices, std::string& out) {
  if (!v.is_string()) return false;
  for (const char* c : choices)
    if (v.get<std::string>() == c) {
      out = c;
      return true;
    }
  return false;
}

// --- steps ---

std::string StepValue(Kind kind, const Json& v, ScenarioStep& step) {
  // Each problem is a phrase that ParseStep puts after the quoted key. A third step {"tap": 5}
  // reads: step 3: "tap" wants a point [x, y] of two numbers, not 5.
  switch (kind) {
    case Kind::Frames:
      if (auto n = IntegerIn(v, 0, ScenarioFile::kMaxStepFrames)) {
        step.frames = static_cast<int>(*n);
        return "";
      }
      return fmt::format("wants a whole number of frames from 0 to {}", ScenarioFile::kMaxStepFrames);
    case Kind::Seconds:
    case Kind::Clock:
      // Both kinds share the `seconds` field but not the upper limit, so a reader of the step has
      // to look at its kind first.
      if (auto s = NumberIn(v, 0, kind == Kind::Seconds ? ScenarioFile::kMaxStepSeconds : 1e12)) {
        step.seconds = *s;
        return "";
      }
      return kind == Kind::Seconds
                 ? fmt::format("wants seconds from 0 to {}", ScenarioFile::kMaxStepSeconds)
                 : std::string("wants a number of seconds, 0 or more");
    case Kind::Press:
    case Kind::Move:
    case Kind::Tap:
    case Kind::PressPx:
    case Kind::MovePx:
    case Kind::TapPx:
      if (auto p = PointOf(v)) {
        step.point = *p;
        return "";
      }
      return "wants a point [x, y] of two numbers";
    case Kind::Release:
    case Kind::Background:
    case Kind::Foreground:
      // These steps carry no data, so false is refused instead of being taken as a step that does
      // nothing.
      return v.is_boolean() && v.get<bool>() ? "" : "wants true";
    case Kind::Button:
    case Kind::Dump:
      // A dump may have an empty label, but a button step needs a name to search for.
      if (v.is_string() && (kind == Kind::Dump || !v.get<std::string>().empty())) {
        step.text = v.get<std::string>();
        return "";
      }
      return kind == Kind::Button ? "wants a button name" : "wants a label text";
    case Kind::Key:
      // The name is only checked here and stored as text, so whoever plays the step has to look it
      // up again.
      if (v.is_string() && KeyPress::Named(v.get<std::string>())) {
        step.text = v.get<std::string>();
        return "";
      }
      return "wants a key: \"delete\", \"backspace\", \"escape\", \"z\", \"y\" or \"s\", each with or without \"ctrl+\"";
    case Kind::Ad:
      if (!OneOf(v, {"reward", "close", "error", "fail", "twice", "silent", "extra"}, step.text))
        return "wants \"reward\", \"close\", \"error\", \"twice\", \"silent\" or \"extra\"";
      // "fail" is folded into "error", so code that plays the step meets one word for both.
      if (step.text == "fail") step.text = "error";
      return "";
    case Kind::Compliance:
      if (auto n = IntegerIn(v, 0, std::numeric_limits<int>::max())) {
        step.code = static_cast<int>(*n);
        return "";
      }
      return "wants a result code such as 500";
  }
  return "is not a step";
}

std::string ParseStep(const Json& j, int index, ScenarioStep& step) {
  step.index = index;
  const std::string where = fmt::format("step {}", index);
  // The test for an empty object also protects j.begin().key() below, which needs at least one
  // entry.
  if (!j.is_object() || j.empty()) return where + ": a step is an object such as {\"frames\": 1}";
  // A move may say over how many frames; every other step is one key.
  const char* primary = j.contains("move") ? "move" : j.contains("move_px") ? "move_px" : nullptr;
  if (!primary && j.size() != 1) return fmt::format("{}: a step has one key, not {}", where, j.size());
  const std::string key = primary ? primary : j.begin().key();
  const StepKey* known = FindStepKey(key);
  if (!known) return fmt::format("{}: unknown step \"{}\"", where, key);
  step.kind = known->kind;
  // For a one-key step this loop finds nothing to do. {"move": [2, 3], "frames": 10} keeps
  // Kind::Move and sets frames to 10, while "move" together with "move_px" is refused because
  // "move" is taken as the step and the other key is unexpected.
  for (const auto& [other, value] : j.items()) {
    if (other == key) continue;
    if (other != "frames") return fmt::format("{}: unexpected key \"{}\" in a \"{}\" step", where, other, key);
    // The minimum is 1 here, although a step of its own kind "frames" may be 0. Without this key
    // step.frames keeps its default.
    const auto n = IntegerIn(value, 1, ScenarioFile::kMaxStepFrames);
    if (!n) return fmt::format("{}: the frames of \"{}\" want a whole number from 1 to {}, not {}", where, key,
                               ScenarioFile::kMaxStepFrames, Shown(value));
    step.frames = static_cast<int>(*n);
  }
  if (std::string problem = StepValue(step.kind, j.at(key), step); !problem.empty())
    return fmt::format("{}: \"{}\" {}, not {}", where, key, problem, Shown(j.at(key)));
  return "";
}

// --- top-level keys ---

std::string ParsePrefs(const Json& v, ScenarioFile& out) {
  if (!v.is_object()) return "\"prefs\" wants an object of keys and values";
  for (const auto& [key, value] : v.items()) {
    if (key.empty()) return "\"prefs\" has an empty key";
    // The JSON type decides the stored type: "5" stays a text and 5 becomes an int. Booleans,
    // fractions and numbers outside int are refused.
    if (value.is_string()) {
      out.prefs[key] = value.get<std::string>();
    } else if (auto n = IntegerIn(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) {
      out.prefs[key] = static_cast<int>(*n);
    } else {
      return fmt::format("\"prefs\" key \"{}\" wants a whole number or a text, not {}", key, Shown(value));
    }
  }
  return "";
}

std::optional<int> LevelNumber(std::string_view key) {
  int n = 0;
  // from_chars takes no leading space or plus sign, and the test of `end` refuses trailing
  // characters such as "12a". Leading zeros pass, so "007" names level 7. A number too large for
  // int sets `ec`.
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (key.empty() || ec != std::errc{} || end != key.data() + key.size()) return std::nullopt;
  if (n < 1 || n > ScenarioFile::kMaxLevel) return std::nullopt;
  return n;
}

std::string ParseLevels(const Json& v, ScenarioFile& out) {
  if (!v.is_object()) return "\"levels\" wants an object of level records by level number";
  // Both accepted forms are stored as text, and the fields of a record are not checked here.
  for (const auto& [key, record] : v.items()) {
    const auto n = LevelNumber(key);
    if (!n) return fmt::format("\"levels\" key \"{}\" is not a level number from 1 to {}", key, ScenarioFile::kMaxLevel);
    // A text is served as it stands, so a damaged level file can be replayed.
    if (record.is_object())
      out.levels[*n] = record.dump(-1, ' ', false, Json::error_handler_t::replace);
    else if (record.is_string())
      out.levels[*n] = record.get<std::string>();
    else
      return fmt::format("\"levels\" entry {} wants a level record, not {}", key, Shown(record));
  }
  return "";
}

std::string ParseScreen(const Json& v, ScenarioFile& out) {
  // The array and its size are tested before v[0] and v[1] are touched; any failure leaves both
  // values empty and leads to the one message below.
  const auto w = v.is_array() && v.size() == 2 ? IntegerIn(v[0], 1, ScenarioFile::kMaxScreenSide) : std::nullopt;
  const auto h = v.is_array() && v.size() == 2 ? IntegerIn(v[1], 1, ScenarioFile::kMaxScreenSide) : std::nullopt;
  if (!w || !h)
    return fmt::format("\"screen\" wants [width, height] in whole pixels from 1 to {}, not {}",
                       ScenarioFile::kMaxScreenSide, Shown(v));
  out.screenWidth = static_cast<int>(*w);
  out.screenHeight = static_cast<int>(*h);
  return "";
}

std::string ParseSteps(const Json& v, ScenarioFile& out) {
  if (!v.is_array()) return "\"steps\" wants a list of steps";
  int index = 0;
  for (const Json& j : v) {
    ScenarioStep step;
    // The index is raised before the call, so messages count steps from 1.
    if (std::string problem = ParseStep(j, ++index, step); !problem.empty()) return problem;
    out.steps.push_back(std::move(step));
  }
  return "";
}

std::string ParseAdNet(const Json& v, ScenarioFile& out) {
  if (!v.is_object()) return "\"adnet\" wants an object such as {\"delay\": 30}";
  for (const auto& [key, value] : v.items()) {
    // Read before the key is known: "failLoads" holds an object, gets an empty `n` and never looks
    // at it.
    const auto n = IntegerIn(value, 0, ScenarioFile::kMaxStepFrames);
    if (key == "delay" || key == "failStarts") {
      if (!n) return fmt::format("\"adnet\" key \"{}\" wants a whole number, 0 or more, not {}", key, Shown(value));
      (key == "delay" ? out.adnet.delayFrames : out.adnet.failStarts) = static_cast<int>(*n);
    } else if (key == "failLoads") {
      if (!value.is_object()) return "\"adnet\" key \"failLoads\" wants an object of formats and counts";
      for (const auto& [format, count] : value.items()) {
        const auto c = IntegerIn(count, 0, ScenarioFile::kMaxStepFrames);
        std::string name;
        // OneOf takes a JSON value, so the format name, which is a key here, is wrapped in one
        // first.
        if (!OneOf(Json(format), {"open", "banner", "inter", "reward"}, name) || !c)
          return fmt::format("\"failLoads\" wants counts for open, banner, inter or reward, not \"{}\": {}", format,
                             Shown(count));
        out.adnet.failLoads[name] = static_cast<int>(*c);
      }
    } else {
      return fmt::format("\"adnet\" has no key \"{}\" (delay, failStarts, failLoads)", key);
    }
  }
  return "";
}

std::string ParseKey(const std::string& key, const Json& v, ScenarioFile& out) {
  if (key == "prefs") return ParsePrefs(v, out);
  if (key == "levels") return ParseLevels(v, out);
  if (key == "screen") return ParseScreen(v, out);
  if (key == "steps") return ParseSteps(v, out);
  if (key == "now") {
    const auto now = NumberIn(v, 0, 1e12);
    if (!now) return fmt::format("\"now\" wants UTC seconds, 0 or more, not {}", Shown(v));
    out.now = *now;
    return "";
  }
  if (key == "seed") {
    // IntegerIn would not do here, as it stops at the int64 maximum while a seed may use the full
    // unsigned 64-bit range.
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0))
      return fmt::format("\"seed\" wants a whole number, 0 or more, not {}", Shown(v));
    out.seed = v.get<std::uint64_t>();
    return "";
  }
  if (key == "lang") return OneOf(v, {"zh", "en"}, out.lang) ? "" : "\"lang\" wants \"zh\" or \"en\", not " + Shown(v);
  if (key == "ads")
    return OneOf(v, {"test", "sim", "store"}, out.ads) ? "" : "\"ads\" wants \"test\", \"sim\" or \"store\", not " + Shown(v);
  if (key == "login")
    return OneOf(v, {"ok", "existing", "cancel", "fail", "dialog"}, out.login)
               ? ""
               : "\"login\" wants \"ok\", \"existing\", \"cancel\", \"fail\" or \"dialog\", not " + Shown(v);
  if (key == "adnet") return ParseAdNet(v, out);
  if (key == "bAndroid") {
    if (!v.is_boolean()) return "\"bAndroid\" wants true or false, not " + Shown(v);
    out.bAndroid = v.get<bool>();
    return "";
  }
  if (key == "store") {
    std::string store;
    if (!OneOf(v, {"memory", "file"}, store)) return "\"store\" wants \"memory\" or \"file\", not " + Shown(v);
    out.fileStore = store == "file";
    return "";
  }
  if (key == "start") {
    std::string start;
    if (!OneOf(v, {"boot", "level"}, start)) return "\"start\" wants \"boot\" or \"level\", not " + Shown(v);
    out.start = start == "level" ? ScenarioFile::Start::Level : ScenarioFile::Start::Boot;
    return "";
  }
  if (key == "prototype") {
    std::string problem;
    // The scene parser takes text, so the value is written out again; an empty result signals
    // failure, with the reason in `problem`.
    out.prototype = PrototypeScene::Parse(v.dump(), problem);
    return out.prototype ? "" : "\"prototype\": " + problem;
  }
  return fmt::format("unknown key \"{}\"", key);
}

}  // namespace

std::optional<ScenarioFile> ScenarioFile::Parse(std::string_view text, std::string& error) {
  const std::optional<Json> parsed = ParseJsonDocument(text, kMaxNesting, error);
  if (!parsed) return std::nullopt;
  const Json& root = *parsed;
  if (!root.is_object()) {
    error = "a scenario is a JSON object";
    return std::nullopt;
  }
  ScenarioFile out;
  for (const auto& [key, value] : root.items()) {
    if (std::string problem = ParseKey(key, value, out); !problem.empty()) {
      // Messages can quote keys from the file, which may contain line breaks, so they pass through
      // OneLine.
      error = OneLine(std::move(problem));
      return std::nullopt;
    }
  }
  // This waits until the loop is done because the two keys can come in either order.
  if (out.prototype && out.start == Start::Level) {
    error = "\"prototype\" opens its own board and cannot start on a level";
    return std::nullopt;
  }
  return out;
}

std::optional<ScenarioFile> ScenarioFile::Read(const std::filesystem::path& file, std::string& error) {
  // A failed read comes back empty with its reason in `error`, and the parser is then not run.
  std::optional<std::string> text = ReadFileAtMost(file, kMaxFileBytes, error);
  if (!text) {
    error = OneLine(std::move(error));
    return std::nullopt;
  }
  return Parse(*text, error);
}

}  // namespace sg
