/*
 * Turns the command line into AppOptions in two passes. Parse first walks the arguments: a flag
 * sets its bool through Flag, while any other option is looked up by name in ValueOptions, whose
 * setter checks the value and stores it or answers an error text. Once the arguments are read, it
 * refuses certain combinations. HelpText is written out by hand, so a new option needs an entry in
 * the table or in Flag and a line there.
 */
#include "app/Options.h"

#include <charconv>
#include <functional>
#include <map>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "screens/ScreenPicture.h"

namespace sg {

namespace {

// True only when the whole text is one number that fits T. std::from_chars stops at the first
// character it cannot use, so "12x" parses 12 but fails the comparison with the end; a leading
// space or plus sign and an overflow fail through ec. out may have been written even when the
// answer is false, so the setters parse into locals before storing.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// At least five characters, so a bare ".png" is refused; letter case is ignored, so "Shot.PNG"
// passes.
bool EndsWithPng(std::string_view path) {
  if (path.size() < 5) return false;
  std::string tail(path.substr(path.size() - 4));
  // std::tolower is undefined for negative values other than EOF, which a byte above 127 can be as
  // a plain char; hence the cast.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}

using Setter = std::function<std::string(std::string_view value, AppOptions& o)>;  // answers an error or ""

// Built on the first call and shared afterwards. std::less<> lets find take a string_view without
// making a std::string. Each setter stores only after its checks pass, so a refused value leaves
// the options untouched.
const std::map<std::string, Setter, std::less<>>& ValueOptions() {
  static const std::map<std::string, Setter, std::less<>> options{
      {"--level", [](std::string_view v, AppOptions& o) -> std::string {
         int n = 0;
         if (!ParseNumber(v, n) || n < 1 || n > AppOptions::kMaxLevel)
           return fmt::format("--level wants a level number from 1 to {}, not '{}'", AppOptions::kMaxLevel, v);
         o.level = n;
         return "";
       }},
      {"--lang", [](std::string_view v, AppOptions& o) -> std::string {
         if (v != "en" && v != "zh") return fmt::format("--lang wants en or zh, not '{}'", v);
         o.lang = v;
         return "";
       }},
      {"--data-dir", [](std::string_view v, AppOptions& o) -> std::string {
         if (v.empty()) return "--data-dir wants a folder";
         o.dataDir = std::filesystem::path(v);
         return "";
       }},
      {"--resources", [](std::string_view v, AppOptions& o) -> std::string {
         // Given an error code, is_directory answers false for a path it cannot examine instead of
         // throwing.
         std::error_code ec;
         if (v.empty() || !std::filesystem::is_directory(std::filesystem::path(v), ec))
           return fmt::format("--resources wants an existing folder, not '{}'", v);
         o.resources = std::filesystem::path(v);
         return "";
       }},
      {"--ads", [](std::string_view v, AppOptions& o) -> std::string {
         if (v != "test" && v != "sim" && v != "store")
           return fmt::format("--ads wants test, sim or store, not '{}'", v);
         o.ads = v;
         return "";
       }},
      {"--login", [](std::string_view v, AppOptions& o) -> std::string {
         if (v != "ok" && v != "existing" && v != "cancel" && v != "fail" && v != "dialog")
           return fmt::format("--login wants ok, existing, cancel, fail or dialog, not '{}'", v);
         o.login = v;
         return "";
       }},
      {"--seed", [](std::string_view v, AppOptions& o) -> std::string {
         // Unsigned, so std::from_chars takes no minus sign and "-1" is refused rather than
         // wrapped.
         std::uint64_t n = 0;
         if (!ParseNumber(v, n)) return fmt::format("--seed wants a whole number from 0 to {}, not '{}'", UINT64_MAX, v);
         o.seed = n;
         return "";
       }},
      {"--scenario", [](std::string_view v, AppOptions& o) -> std::string {
         if (v.empty()) return "--scenario wants a file";
         o.scenario = std::filesystem::path(v);
         return "";
       }},
      {"--prototype", [](std::string_view v, AppOptions& o) -> std::string {
         if (v.empty()) return "--prototype wants a scene file";
         o.prototype = std::filesystem::path(v);
         return "";
       }},
      {"--edit", [](std::string_view v, AppOptions& o) -> std::string {
         if (v.empty()) return "--edit wants a level number or a level file";
         int n = 0;
         // Digits alone mean a level number, anything else a file: "12" is level 12, "12.json" and
         // "-3" are paths. A file whose name is only digits needs a folder in front, as "./12".
         if (v.find_first_not_of("0123456789") == std::string_view::npos) {
           if (!ParseNumber(v, n) || n < 1 || n > AppOptions::kMaxLevel)
             return fmt::format("--edit wants a level number from 1 to {} or a level file, not '{}'", AppOptions::kMaxLevel, v);
           o.editLevel = n;
         } else {
           o.editFile = std::filesystem::path(v);
         }
         return "";
       }},
      {"--screenshot", [](std::string_view v, AppOptions& o) -> std::string {
         if (!EndsWithPng(v)) return fmt::format("--screenshot wants a file name ending in .png, not '{}'", v);
         o.screenshot = std::filesystem::path(v);
         return "";
       }},
      {"--screen", [](std::string_view v, AppOptions& o) -> std::string {
         // ScreenPicture decides which names exist; its kNames feeds both this message and the
         // help text.
         if (!ScreenPicture::Known(v))
           return fmt::format("--screen wants {}, not '{}'", ScreenPicture::kNames, v);
         o.screen = v;
         return "";
       }},
      {"--size", [](std::string_view v, AppOptions& o) -> std::string {
         const std::size_t x = v.find('x');
         int w = 0, h = 0;
         // The test for a missing 'x' must come first: npos + 1 wraps to 0, so "960" would read as
         // 960 by 960. For "540x960" the cut is at 3, giving 540 and 960; "540x" fails on the
         // empty second part and "540x960x2" on the leftover "x2".
         if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
             w < AppOptions::kMinSide || h < AppOptions::kMinSide || w > AppOptions::kMaxSide || h > AppOptions::kMaxSide)
           return fmt::format("--size wants WIDTHxHEIGHT in pixels, each from {} to {}, not '{}'", AppOptions::kMinSide,
                              AppOptions::kMaxSide, v);
         o.size = {w, h};
         return "";
       }},
      {"--renderer", [](std::string_view v, AppOptions& o) -> std::string {
         if (v != "auto" && v != "gpu" && v != "software")
           return fmt::format("--renderer wants auto, gpu or software, not '{}'", v);
         o.renderer = v;
         return "";
       }},
      {"--frames", [](std::string_view v, AppOptions& o) -> std::string {
         int n = 0;
         // Unlike --level, 0 is accepted.
         if (!ParseNumber(v, n) || n < 0 || n > AppOptions::kMaxFrames)
           return fmt::format("--frames wants a number of frames from 0 to {}, not '{}'", AppOptions::kMaxFrames, v);
         o.frames = n;
         return "";
       }},
  };
  return options;
}

// Answers where the flag lives inside o, for Parse to set, or null when arg is not a flag. The
// match is exact, so "--demo=1" is not a flag and ends as an unknown option.
bool* Flag(std::string_view arg, AppOptions& o) {
  if (arg == "--headless") return &o.headless;
  if (arg == "--demo") return &o.demo;
  if (arg == "--colorblind") return &o.colorBlind;
  if (arg == "--dump") return &o.dump;
  if (arg == "--stats") return &o.stats;
  return nullptr;
}

}  // namespace

// Stops at the first help request or problem, so out may already hold values from earlier
// arguments and is complete only on Run. error is set only with Result::Error. Order matters for
// help: "--help --bogus" answers Help, "--bogus --help" an error. A repeated option overwrites:
// "--level 3 --level 5" leaves 5.
CommandLine::Result CommandLine::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Result::Help;
    if (bool* flag = Flag(arg, out)) {
      *flag = true;
      continue;
    }
    std::string_view name = arg, value;
    bool inlineValue = false;
    // Only the first '=' splits, so "--data-dir=a=b" gives "a=b".
    if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      // Kept apart from an empty value: "--level=" hands "" to the setter, which refuses it, and
      // does not swallow the next argument.
      inlineValue = true;
    }
    const auto& options = ValueOptions();
    const auto it = options.find(name);
    if (it == options.end()) {
      error = arg.starts_with("-") ? fmt::format("unknown option '{}'", arg) : fmt::format("unexpected argument '{}'", arg);
      return Result::Error;
    }
    if (!inlineValue) {
      if (i + 1 >= argc) {
        error = fmt::format("{} needs a value", name);
        return Result::Error;
      }
      // The next argument is taken whatever it looks like, so "--level -5" reaches the range
      // check; the increment keeps the loop from reading it again as an option.
      value = argv[++i];
    }
    if (std::string problem = it->second(value, out); !problem.empty()) {
      error = std::move(problem);
      return Result::Error;
    }
  }
  // The screen is put up in the booted game; a scenario opens its own screens.
  if (!out.screen.empty() && (out.scenario || out.demo)) {
    error = fmt::format("--screen cannot be used with {}", out.scenario ? "--scenario" : "--demo");
    return Result::Error;
  }
  // Checked after the loop, so the order of the arguments makes no difference. With several
  // conflicts the message names the first of --demo, --prototype and --screen.
  if ((out.editLevel || out.editFile) && (out.demo || out.prototype || !out.screen.empty())) {
    error = fmt::format("--edit cannot be used with {}", out.demo ? "--demo" : out.prototype ? "--prototype" : "--screen");
    return Result::Error;
  }
  // A clash with --edit has already been refused above, so only --demo and --screen remain.
  if (out.prototype && (out.demo || !out.screen.empty())) {
    error = fmt::format("--prototype cannot be used with {}", out.demo ? "--demo" : "--screen");
    return Result::Error;
  }
  // The figures are the window's drawing and presenting; a run without one has nothing to measure.
  if (out.stats && out.RunsHeadless()) {
    error = "--stats measures the window and cannot be used with --headless, --scenario, --screenshot, --screen or --dump";
    return Result::Error;
  }
  return Result::Run;
}

// The text is a fmt format string: its two {} take kMaxLevel and kNames in that order, and a
// literal brace would have to be doubled.
std::string CommandLine::HelpText() {
  return fmt::format(
      "Usage: slidegate [options]\n"
      "Opens the game window. Options:\n"
      "  --level N            store N (1..{}) as the current level (a fresh store still gets its first-start\n"
      "                       lives and boosters)\n"
      "  --lang en|zh         language of the game's texts\n"
      "  --data-dir DIR       folder of the preferences store (default: the user's data folder)\n"
      "  --resources DIR      folder of the text resources (default: the build's resources/)\n"
      "  --ads test|sim|store advertising provider: store (the default) logs in with the\n"
      "                       simulated game store and shows the simulated ad network's ads;\n"
      "                       test grants every rewarded ad at once; sim shows a stand-in ad\n"
      "                       card without a store login\n"
      "  --login ok|existing|cancel|fail|dialog\n"
      "                       the simulated store's login answer (default ok); dialog shows\n"
      "                       its login window\n"
      "  --seed N             seed of the random source\n"
      "  --headless           run without a window for --frames frames (default 60), then exit\n"
      "  --scenario FILE      play a scripted scenario headless and print its dumps as JSON lines;\n"
      "                       --frames, --screenshot and --dump then act after its last step\n"
      "  --screenshot FILE.png  draw one frame offscreen after --frames frames (default 1) and save it\n"
      "  --screen {}  open that screen (the current level, or it won) before the frames run\n"
      "  --size WxH           pixel size of the window or the screenshot (default 540x960)\n"
      "  --frames K           frames to run in --headless, before --screenshot or after a scenario; with the\n"
      "                       window open, it closes after K frames\n"
      "  --stats              on closing the window, print its frame count, average fps and median, 95th\n"
      "                       percentile and worst frame time (update, draw, present), the frames drawn and\n"
      "                       the share of their pixels painted, the time to the first frame, and the\n"
      "                       renderer with the reason it was chosen, to stderr\n"
      "  --renderer auto|gpu|software\n"
      "                       the window's renderer: auto (the default) draws with the GPU where the machine\n"
      "                       has one and with SDL's software renderer otherwise; gpu or software forces one\n"
      "  --dump               print the game's state as one JSON line at the end of a run without a window\n"
      "  --colorblind         every colour also carries its own small glyph on pieces and doors\n"
      "  --demo               a draggable demo box instead of the game\n"
      "  --edit N|FILE        the level editor on Config/levelN.json (or on FILE); saving writes it back\n"
      "  --prototype FILE     the prototype board of a scene file (see the README) instead of a level; with\n"
      "                       --scenario, its steps play on that board\n"
      "  --help               this list\n"
      "Options that need no window (--scenario, --screenshot, --screen, --dump) run headless.\n"
      "Exit status: 0 done, 1 failure while running, 2 bad command line, scenario or prototype scene file.\n",
      AppOptions::kMaxLevel, ScreenPicture::kNames);
}

}  // namespace sg
