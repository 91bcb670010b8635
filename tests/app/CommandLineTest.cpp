#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/DataDir.h"
#include "platform/Prefs.h"
#include "support/FileText.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

using sg::support::Slurp;

// Runs the built program with `args` (shell words), `env` (NAME=value words) added to its
// environment, and collects its exit status and output.
Outcome RunApp(const std::string& args, const std::string& env = "") {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string tag = std::to_string(::getpid());
  const auto out = dir / ("slidegate_cli_" + tag + ".out");
  const auto err = dir / ("slidegate_cli_" + tag + ".err");
  const std::string cmd = "SDL_VIDEODRIVER=offscreen " + env + " '" + SLIDEGATE_BINARY + "' " + args + " >'" +
                          out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(cmd.c_str());
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = Slurp(out);
  o.err = Slurp(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return o;
}

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

std::filesystem::path TempPath(const std::string& stem) {
  return std::filesystem::temp_directory_path() / ("slidegate_cli_" + stem + "_" + std::to_string(::getpid()));
}

// The last line of standard output, read as the --dump JSON object.
nlohmann::json LastDump(const Outcome& o) {
  std::string line, last;
  std::istringstream in(o.out);
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return nlohmann::json::parse(last, nullptr, false);
}

// Pixels whose colour differs between two PNGs of one size; -1 when either cannot be read.
int DifferingPixels(const std::filesystem::path& first, const std::filesystem::path& second) {
  auto load = [](const std::filesystem::path& p) {
    SDL_Surface* loaded = IMG_Load(p.string().c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    return rgba;
  };
  SDL_Surface* a = load(first);
  SDL_Surface* b = load(second);
  int differing = -1;
  if (a && b && a->w == b->w && a->h == b->h) {
    differing = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4;
        if (pa[0] != pb[0] || pa[1] != pb[1] || pa[2] != pb[2]) ++differing;
      }
  }
  if (a) SDL_FreeSurface(a);
  if (b) SDL_FreeSurface(b);
  return differing;
}

// Width and height of a PNG, or (0, 0) when it cannot be read.
std::pair<int, int> PngSize(const std::filesystem::path& png) {
  SDL_Surface* image = IMG_Load(png.string().c_str());
  if (!image) return {0, 0};
  const std::pair<int, int> size{image->w, image->h};
  SDL_FreeSurface(image);
  return size;
}

TEST(CommandLine, BadArgumentsExitTwoWithOneLine) {
  const char* cases[] = {
      "--bogus",          "extra",           "--level",          "--level abc",       "--level 0",
      "--level 301",      "--level 5x",      "--level=-3",       "--lang fr",         "--lang",
      "--ads real",       "--seed -1",       "--seed 99999999999999999999999",        "--frames -3",
      "--frames 1.5",     "--screenshot out.jpg", "--screenshot", "--resources /nonexistent/dir",
      "--headless=yes",   "--level 3 --bogus", "--screen attic",    "--screen",          "--screen level --demo",
      "--scenario x.json --screen home",
      "--stats --headless", "--stats --dump",  "--stats --screen home", "--screenshot s.png --stats", "--stats=1",
      "--edit 0",         "--edit 301",      "--edit",           "--edit 3 --demo",   "--edit 3 --screen home",
      "--edit 3 --prototype p.json", "--prototype", "--prototype p.json --demo", "--renderer opengl", "--renderer",
  };
  for (const char* args : cases) {
    SCOPED_TRACE(args);
    const Outcome o = RunApp(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(Lines(o.err), 1) << o.err;
    EXPECT_NE(o.err.find("slidegate: "), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  const Outcome o = RunApp("--help");
  EXPECT_EQ(o.status, 0);
  for (const char* option : {"--level N", "--lang en|zh", "--data-dir DIR", "--resources DIR", "--ads test|sim",
                             "--seed N", "--headless", "--scenario FILE", "--screenshot FILE.png", "--frames K",
                             "--screen home|level|result", "--dump", "--colorblind", "--demo", "--stats", "--help",
                             "--edit N|FILE", "--prototype FILE", "--renderer auto|gpu|software"})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
  EXPECT_EQ(o.out.find("not yet used: runs headless"), std::string::npos);
}

// --level on a store that has never been played still gets the first start's five lives and
// boosters, and opens that level; on a played store it changes the level and nothing else.
TEST(CommandLine, LevelOptionKeepsTheFirstStartDefaults) {
  const auto data = TempPath("fresh");
  std::filesystem::remove_all(data);
  const std::string common = " --headless --frames 5 --dump --data-dir '" + data.string() + "'";
  sg::OpenPrefsInDataDir(data)->SetInt("tap_UserAgreeYingSi", 1);  // past the privacy terms only
  const Outcome fresh = RunApp("--level 5" + common);
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  const nlohmann::json first = LastDump(fresh);
  ASSERT_TRUE(first.is_object()) << fresh.out;
  EXPECT_EQ(first["prefs"]["tap_gamelevel"], 5);
  EXPECT_EQ(first["prefs"]["tap_levelHP"], 5);
  EXPECT_EQ(first["prefs"]["tap_guideID"], 0);
  EXPECT_EQ(first["board"]["level"], 5);
  EXPECT_EQ(first["screens"], nlohmann::json::array({"GameLevelSystem"})) << "no shop, no home screen";

  {  // the player has since lost lives and earned gold
    auto prefs = sg::OpenPrefsInDataDir(data);
    prefs->SetInt("tap_levelHP", 2);
    prefs->SetInt("tap_levelGold", 300);
  }
  const Outcome played = RunApp("--level 6" + common);
  ASSERT_EQ(played.status, 0) << played.err;
  const nlohmann::json second = LastDump(played);
  EXPECT_EQ(second["prefs"]["tap_gamelevel"], 6);
  EXPECT_EQ(second["prefs"]["tap_levelHP"], 2);
  EXPECT_EQ(second["prefs"]["tap_levelGold"], 300);
  EXPECT_EQ(second["board"]["level"], 6);
  std::filesystem::remove_all(data);
}

TEST(CommandLine, ScreenOptionOpensTheNamedScreen) {
  struct Case {
    const char* screen;
    const char* shown;  // a controller whose view is up
    bool board;
  };
  for (const Case& c : {Case{"home", "GameInitSystem", false}, Case{"level", "GameLevelSystem", true},
                        Case{"result", "GameOverSystem", true}}) {
    SCOPED_TRACE(c.screen);
    const auto png = TempPath(c.screen).replace_extension(".png");
    const Outcome o = RunApp(std::string("--level 3 --dump --screen ") + c.screen + " --screenshot '" + png.string() + "'");
    ASSERT_EQ(o.status, 0) << o.err;
    const nlohmann::json dump = LastDump(o);
    ASSERT_TRUE(dump.is_object()) << o.out;
    const auto& screens = dump["screens"];
    EXPECT_NE(std::find(screens.begin(), screens.end(), c.shown), screens.end()) << screens;
    EXPECT_EQ(dump["board"].is_null(), !c.board);
    EXPECT_EQ(PngSize(png), std::make_pair(540, 960));
    std::filesystem::remove(png);
  }
}

// A scenario's last frame saved as a picture, with its dumps still on standard output; a bad
// scenario file is told and no picture is written.
TEST(CommandLine, ScenarioWithScreenshotSavesItsLastFrame) {
  const auto scenario = TempPath("scenario").replace_extension(".json");
  const auto png = TempPath("scenario").replace_extension(".png");
  std::ofstream(scenario) << R"({"screen": [360, 640], "start": "level", "prefs": {"tap_gamelevel": 2, "tap_UserAgreeYingSi": 1},
                                 "steps": [{"frames": 3}, {"dump": "played"}]})";
  const Outcome o = RunApp("--scenario '" + scenario.string() + "' --frames 2 --screenshot '" + png.string() + "' --dump");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(Lines(o.out), 2) << "the scenario's own dump and the final one";
  EXPECT_EQ(LastDump(o)["label"], "end");
  EXPECT_EQ(LastDump(o)["frame"].get<int>(), nlohmann::json::parse(o.out.substr(0, o.out.find('\n')))["frame"].get<int>() + 2);
  EXPECT_EQ(PngSize(png), std::make_pair(360, 640));
  // --colorblind reaches the picture of a scenario too.
  const auto glyphs = TempPath("scenario_glyphs").replace_extension(".png");
  ASSERT_EQ(RunApp("--scenario '" + scenario.string() + "' --screenshot '" + glyphs.string() + "' --colorblind").status, 0);
  ASSERT_EQ(RunApp("--scenario '" + scenario.string() + "' --screenshot '" + png.string() + "'").status, 0);
  EXPECT_GT(DifferingPixels(png, glyphs), 100);
  std::filesystem::remove(glyphs);
  std::filesystem::remove(png);

  std::ofstream(scenario) << R"({"steps": [{"jump": 3}]})";
  const Outcome bad = RunApp("--scenario '" + scenario.string() + "' --screenshot '" + png.string() + "'");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(Lines(bad.err), 1) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(png));
  std::filesystem::remove(scenario);
}

// Files no scenario is: endless, deeply nested. Each is one error line and exit 2, not a crash
// or a read without end.
TEST(CommandLine, HostileScenarioFilesAreOneErrorLine) {
  const auto deep = TempPath("deep").replace_extension(".json");
  std::ofstream(deep) << R"({"prefs": {"tap_gamelevel": )" << std::string(100000, '[') << std::string(100000, ']') << "}}";
  const auto big = TempPath("big").replace_extension(".json");
  {
    std::ofstream out(big);
    out << R"({"steps": [)";
    for (int i = 0; i < 1'200'000; ++i) out << R"({"frames": 1},)";
    out << R"({"frames": 1}]})";
  }
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "larger than"},
      {deep.string(), "nests arrays and objects more than 64 deep"},
      {big.string(), "larger than"},
  };
  for (const auto& [file, message] : cases) {
    SCOPED_TRACE(file);
    const Outcome o = RunApp("--scenario '" + file + "'");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(Lines(o.err), 1) << o.err;
    EXPECT_NE(o.err.find(message), std::string::npos) << o.err;
  }
  std::filesystem::remove(deep);
  std::filesystem::remove(big);
}

// A level far beyond any the game ships, handed over by a scenario: one error line (in the run's
// log) naming the field and no board, where 5,000 stacked shapes used to overflow the physics and crash.
TEST(CommandLine, ALevelBeyondTheLimitsIsRefusedWithOneLine) {
  const auto scenario = TempPath("huge_level").replace_extension(".json");
  const std::pair<std::string, std::string> cases[] = {
      {std::string(5000, 's'), "shapeDatas: has more than 512 shapes"},
      {"s", "shapeDatas[0].ShapeScale.x: is not a scale"},
  };
  for (const auto& [shapes, message] : cases) {
    SCOPED_TRACE(message);
    const std::string scale = shapes.size() == 1 ? "3" + std::string(38, '0') : "1";
    std::string records;
    for (std::size_t i = 0; i < shapes.size(); ++i)
      records += std::string(i ? "," : "") + R"({"point": {"x": "1", "y": "1"}, "ShapeID": 3, "ColorID": 2,
                  "ShapeScale": {"x": ")" + scale + R"(", "y": "1"}})";
    std::ofstream(scenario) << R"({"start": "level", "prefs": {"tap_gamelevel": 1}, "levels": {"1": {
        "CreameraPoint": {"y": "2"}, "RunTime": 60, "Width": 5, "Height": 5, "MapData": "1111111111111111111111111",
        "wallDatas": [{"point": {"x": "-0.83", "y": "0"}, "ObjName": "wall-up_1"}], "shapeDatas": [)"
                            << records << R"(]}}, "steps": [{"frames": 3}]})";
    const Outcome o = RunApp("--scenario '" + scenario.string() + "' --dump");
    ASSERT_EQ(o.status, 0) << o.err;
    const nlohmann::json dump = LastDump(o);
    EXPECT_TRUE(dump["board"].is_null());
    std::vector<std::string> errors;
    for (const auto& line : dump["logs"])
      if (line["level"] == "error") errors.push_back(line["text"]);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
  }
  std::filesystem::remove(scenario);
}

TEST(CommandLine, GoodOptionsRunHeadlessAndQuietOnStdout) {
  const auto data = std::filesystem::temp_directory_path() / ("slidegate_cli_data_" + std::to_string(::getpid()));
  const Outcome o = RunApp("--headless --frames 3 --level 12 --lang zh --ads sim --seed 7 --data-dir '" +
                           data.string() + "' --resources '" + SLIDEGATE_RESOURCES + "'");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(o.out.empty()) << o.out;
  // --data-dir puts the store there, and --level wrote into it.
  EXPECT_TRUE(std::filesystem::exists(data / "prefs.db"));
  std::filesystem::remove_all(data);
}

// The window opens on SDL's offscreen driver too: --frames ends it, --stats sums it up in one line.
// That driver has no GPU behind it, so the window draws with the software renderer into its own
// pixels, unless told otherwise.
TEST(CommandLine, WindowRunEndsAfterItsFramesAndReportsThem) {
  // The dummy audio driver: a machine without a sound card would add its driver's own lines.
  const std::string env = "SDL_AUDIODRIVER=dummy";
  const auto data = TempPath("window");
  std::filesystem::remove_all(data);
  struct Case {
    const char* args;
    const char* stats;  // the start of the stats line, or nullptr for none
    const char* renderer;
  };
  constexpr const char* kChosen = "(renderer software: no GPU: the offscreen video driver draws into memory)";
  for (const Case& c : {Case{"--frames 4 --stats", "slidegate: stats: 4 frames, ", kChosen},
                        Case{"--stats --frames 0", "slidegate: stats: 0 frames, 0.0 fps average", kChosen},
                        Case{"--frames 3", nullptr, nullptr},
                        Case{"--demo --frames 2 --stats --renderer software", "slidegate: stats: 2 frames, ",
                             "(renderer software: forced by --renderer software)"}}) {
    SCOPED_TRACE(c.args);
    const Outcome o = RunApp(std::string(c.args) + " --level 24 --data-dir '" + data.string() + "'", env);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
    if (!c.stats) {
      EXPECT_EQ(o.err.find("stats:"), std::string::npos) << o.err;
      continue;
    }
    ASSERT_EQ(Lines(o.err), 1) << o.err;
    EXPECT_TRUE(o.err.starts_with(c.stats)) << o.err;
    for (const char* part : {" fps average, frame time median ", " ms, 95th percentile ", " ms, worst ", " frames drawn (",
                             " % of their pixels), first frame ", " ms after start (renderer "})
      EXPECT_NE(o.err.find(part), std::string::npos) << part;
    EXPECT_NE(o.err.find(c.renderer), std::string::npos) << o.err;
  }
  std::filesystem::remove_all(data);
}

TEST(CommandLine, ScreenshotWritesThePortraitFrame) {
  const auto png = std::filesystem::temp_directory_path() / ("slidegate_cli_" + std::to_string(::getpid()) + ".png");
  const Outcome o = RunApp("--screenshot '" + png.string() + "' --frames 2");
  ASSERT_EQ(o.status, 0) << o.err;
  SDL_Surface* image = IMG_Load(png.string().c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 540);
  EXPECT_EQ(image->h, 960);
  SDL_FreeSurface(image);
  std::filesystem::remove(png);

  const Outcome bad = RunApp("--screenshot /nonexistent-dir/x.png");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(Lines(bad.err), 1) << bad.err;
}

// The level's screenshot, plain and with the colour-blind glyphs: the glyphs change pixels on the
// pieces and doors, and nothing else is asked of them here (LevelLookTest reads them).
TEST(CommandLine, ColourBlindScreenshotOfALevelAddsGlyphs) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto plain = dir / ("slidegate_cli_plain_" + std::to_string(::getpid()) + ".png");
  const auto glyphs = dir / ("slidegate_cli_glyphs_" + std::to_string(::getpid()) + ".png");
  ASSERT_EQ(RunApp("--screenshot '" + plain.string() + "' --level 5 --frames 2").status, 0);
  ASSERT_EQ(RunApp("--screenshot '" + glyphs.string() + "' --level 5 --frames 2 --colorblind").status, 0);
  EXPECT_GT(DifferingPixels(plain, glyphs), 100);
  std::filesystem::remove(plain);
  std::filesystem::remove(glyphs);
}

}  // namespace
