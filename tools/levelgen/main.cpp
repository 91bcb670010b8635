// levelgen --from N --to M --seed S --out DIR [--table FILE]: writes levelN.json .. levelM.json
// into DIR, each one solved from its written text before it is written. A hard level is made at
// least one drag deeper than the median of the five levels before it in DIR, and the level after
// a hard one lighter than it. --table writes a markdown table of the written levels' figures.
// levelgen --refine --from N --to M --in DIR --out DIR [--table FILE]: reads the levels from the
// first DIR and writes them refined (bombs timed, idle mechanics taken out, the clock set again)
// to the second, their boards as they were.
// levelgen --decorate --from N --to M --in DIR --out DIR [--seed S] [--states K] [--seconds T]
// [--replay-states R] [--table FILE]:
// changes the door rules, bombs and single pieces of each level from the first DIR until it
// meets the design guide against its neighbours there, and writes those that do to the second
// (each variant solved within K states, 200000 unless told; the tries stop after T seconds if
// given, which makes the answer depend on the machine; --replay-states R keeps only variants
// whose minimal solution alone is found within R states, so the replay of the levels stays quick).

#include <algorithm>
#include <atomic>
#include <thread>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "Curriculum.h"
#include "Designer.h"
#include "GuideRules.h"
#include "Recipe.h"
#include "LevelFigures.h"
#include "LevelFile.h"
#include "LevelDecorator.h"
#include "LevelGenerator.h"
#include "LevelRefiner.h"
#include "LevelWriter.h"
#include "data/LevelConfigReader.h"

namespace {

struct Options {
  int from = 0;
  int to = 0;
  std::uint64_t seed = 1;
  std::string out;
  std::string in;
  std::string table;
  bool refine = false;
  bool decorate = false;
  std::size_t states = 0;
  double seconds = 0;
  std::size_t replayStates = 0;
};

constexpr int kHardLookBack = 5;
// The check's budgets, in states only so that the answer is the same on any machine: the level
// with its first moves, then once more for a mechanic that budget left unmeasured.
constexpr sg::levels::SolveBudget kCheckBudget{10'000'000, 1e9, std::size_t{1} << 30};
constexpr sg::levels::SolveBudget kCheckMechanicBudget{20'000'000, 1e9, std::size_t{1} << 30};
// Each solve of the refining pass: enough for every shipped level, and a bound on the searches
// that only end by trying every play within a tight bomb.
constexpr sg::levels::SolveBudget kRefineBudget{3'000'000, 20.0, std::size_t{1} << 30};

template <class T>
bool Number(std::string_view text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size();
}

bool ParseArgs(int argc, char** argv, Options& o) {
  bool seed = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--refine" || a == "--decorate") {
      (a == "--refine" ? o.refine : o.decorate) = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string_view v = argv[++i];
    if (a == "--from" && Number(v, o.from)) continue;
    if (a == "--to" && Number(v, o.to)) continue;
    if (a == "--seed" && Number(v, o.seed)) {
      seed = true;
      continue;
    }
    if (a == "--states" && Number(v, o.states)) continue;
    if (a == "--seconds" && Number(v, o.seconds)) continue;
    if (a == "--replay-states" && Number(v, o.replayStates)) continue;
    if (a == "--out") {
      o.out = v;
      continue;
    }
    if (a == "--in") {
      o.in = v;
      continue;
    }
    if (a == "--table") {
      o.table = v;
      continue;
    }
    return false;
  }
  const bool source = o.decorate ? !o.in.empty() && !o.refine
                      : o.refine ? !o.in.empty() && !seed
                                 : seed && o.in.empty();
  return source && !o.out.empty() && o.from >= 1 && o.to >= o.from;
}

std::filesystem::path LevelPath(const Options& o, int level) {
  return std::filesystem::path(o.out) / ("level" + std::to_string(level) + ".json");
}

/// The fewest repositioning drags of a level already in DIR, or nothing.
std::optional<int> DepthOf(const Options& o, int level) {
  std::string error;
  const auto puzzle = sg::levels::LoadPuzzle(LevelPath(o, level).string(), error);
  if (!puzzle) return std::nullopt;
  const sg::levels::SolveResult r = sg::levels::Solve(*puzzle);
  if (r.status != sg::levels::SolveStatus::Solved) return std::nullopt;
  return r.repositions;
}

// Depth is measured against the levels really around it, not the plan's guess.
void FitToNeighbours(const Options& o, sg::levels::LevelPlan& plan) {
  if (plan.hard && plan.level > kHardLookBack) {
    std::vector<int> before;
    for (int k = plan.level - kHardLookBack; k < plan.level; ++k)
      if (const auto d = DepthOf(o, k)) before.push_back(*d);
    if (before.size() == kHardLookBack) {
      std::sort(before.begin(), before.end());
      plan.minRepositions = std::max(plan.minRepositions, before[kHardLookBack / 2] + 1);
      plan.maxRepositions = std::max(plan.maxRepositions, plan.minRepositions + 1);
    }
  } else if (plan.breather) {
    if (const auto d = DepthOf(o, plan.level - 1)) {
      plan.maxRepositions = std::min(plan.maxRepositions, std::max(0, *d - 1));
      plan.minRepositions = std::min(plan.minRepositions, plan.maxRepositions);
    }
  }
}

// One row of the figures table.
std::string TableRow(const sg::levels::LevelPlan& plan, const std::string& text) {
  std::string error;
  const auto config = sg::ParseLevelConfig(text, error);
  const auto puzzle = config ? sg::levels::Puzzle::FromLevel(*config, error) : std::nullopt;
  if (!puzzle) return "| " + std::to_string(plan.level) + " | " + error + " |";
  sg::levels::LevelFigures f = sg::levels::MeasureLevel(*config, *puzzle, {});
  // What the figures' small budget left open gets the refining pass's budget once more.
  for (auto& m : f.mechanics)
    if (m.without == "not measured") m = sg::levels::MeasureMechanic(*config, *puzzle, f.solution, m.name, kRefineBudget);
  std::string mechanics;
  for (const auto& m : f.mechanics)
    mechanics += (mechanics.empty() ? "" : ", ") + m.name + (m.matters ? "" : m.without == "not measured" ? " (not measured)" : " (idle)");
  char share[16];
  std::snprintf(share, sizeof share, "%.2f", f.solution.first.Share());
  return "| " + std::to_string(plan.level) + " | " + (plan.hard ? "H" : "") + " | " + std::to_string(config->Width) + "x" +
         std::to_string(config->Height) + " | " + std::to_string(config->shapeDatas.size()) + " | " +
         std::to_string(f.solution.repositions) + " | " + std::to_string(f.solution.moves.size()) + " | " + share + " | " +
         (f.solution.first.temptingWrongMove ? "yes" : "") + " | " + (f.greyKeyMove ? "yes" : "") + " | " +
         std::to_string(config->RunTime) + " | " + mechanics + " |";
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (file.flush()) return true;
  std::cerr << path.string() << ": cannot write\n";
  return false;
}

bool WriteLevel(const Options& o, int level, const std::vector<int>& hard, std::vector<std::string>& rows) {
  sg::levels::LevelPlan plan = sg::levels::PlanFor(level, hard);
  FitToNeighbours(o, plan);
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  const auto generated = sg::levels::GenerateLevel(plan, o.seed, error);
  if (!generated) {
    std::cerr << "level " << level << ": " << error << "\n";
    return false;
  }
  // The file is solved once more exactly as it will be written.
  const auto puzzle = sg::levels::PuzzleFromText(generated->text, error);
  if (!puzzle || sg::levels::Solve(*puzzle).status != sg::levels::SolveStatus::Solved) {
    std::cerr << "level " << level << ": written text does not solve: " << error << "\n";
    return false;
  }
  const auto path = LevelPath(o, level);
  if (!WriteText(path, generated->text)) return false;
  const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - started;
  const auto& s = generated->sketch;
  std::cout << path.filename().string() << ": " << s.width << "x" << s.height << ", " << s.pieces.size()
            << " pieces, " << generated->solution.moves.size() << " moves (" << generated->solution.repositions
            << " repositioning), RunTime " << s.runTime << ", attempt " << generated->attempts
            << (generated->withinPlan ? "" : ", outside the plan's range") << ", " << static_cast<int>(ms.count())
            << " ms" << std::endl;
  if (!o.table.empty()) rows.push_back(TableRow(plan, generated->text));
  return true;
}

bool RefineOne(const Options& o, int level, const std::vector<int>& hard, std::vector<std::string>& rows) {
  const sg::levels::LevelPlan plan = sg::levels::PlanFor(level, hard);
  const std::string name = "level" + std::to_string(level) + ".json";
  std::string error;
  const auto config = sg::levels::LoadLevelConfig((std::filesystem::path(o.in) / name).string(), error);
  const auto refined = config ? sg::levels::RefineLevel(*config, plan, kRefineBudget, error) : std::nullopt;
  if (!refined) {
    std::cerr << name << ": " << error << "\n";
    return false;
  }
  const std::string text = sg::levels::LevelJson(refined->level);
  if (!WriteText(std::filesystem::path(o.out) / name, text)) return false;
  std::cout << name << ": RunTime " << config->RunTime << " -> " << refined->level.RunTime;
  for (const std::string& s : refined->stripped) std::cout << ", without " << s;
  for (const std::string& s : refined->retimed) std::cout << ", " << s;
  std::cout << std::endl;
  if (!o.table.empty()) rows.push_back(TableRow(plan, text));
  return true;
}

struct Neighbour {
  int repositions = -1;
  bool greyKey = false;
};

// A level of the input DIR as the guide sees it: its fewest drags and whether its key move is
// a grey block's; nothing for a level that is missing or does not solve.
std::optional<Neighbour> NeighbourIn(const std::string& dir, int level) {
  if (level < 1) return std::nullopt;
  std::string error;
  const auto puzzle = sg::levels::LoadPuzzle((std::filesystem::path(dir) / ("level" + std::to_string(level) + ".json")).string(), error);
  if (!puzzle) return std::nullopt;
  const sg::levels::SolveResult r = sg::levels::Solve(*puzzle);
  if (r.status != sg::levels::SolveStatus::Solved) return std::nullopt;
  Neighbour n{r.repositions, false};
  for (const sg::levels::SolutionMove& m : r.moves) {
    if (m.door >= 0) continue;
    n.greyKey = puzzle->Pieces()[static_cast<std::size_t>(m.piece)].colour == sg::kNeutralColor;
    break;
  }
  return n;
}

bool DecorateOne(const Options& o, int level, const std::vector<int>& hard, std::vector<std::string>& rows) {
  constexpr int kGreySpan = 9;
  const sg::levels::LevelPlan plan = sg::levels::PlanFor(level, hard);
  const std::string name = "level" + std::to_string(level) + ".json";
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  const auto config = sg::levels::LoadLevelConfig((std::filesystem::path(o.in) / name).string(), error);
  if (!config) {
    std::cerr << name << ": " << error << "\n";
    return false;
  }
  std::vector<int> before;
  for (int k = level - kHardLookBack; k < level; ++k)
    if (const auto n = NeighbourIn(o.in, k)) before.push_back(n->repositions);
  int next = -1;
  if (std::find(hard.begin(), hard.end(), level + 1) == hard.end())
    if (const auto n = NeighbourIn(o.in, level + 1)) next = n->repositions;
  std::vector<bool> grey;
  for (int k = level - kGreySpan; k <= level + kGreySpan; ++k) {
    const auto n = k == level ? std::nullopt : NeighbourIn(o.in, k);
    grey.push_back(n && n->greyKey);
  }
  sg::levels::DecorTargets targets = sg::levels::TargetsFor(plan, before, next, grey);
  targets.maxPlainStates = o.replayStates;
  sg::levels::DecorateOptions options;
  options.seed = o.seed;
  if (o.states > 0) options.budget.maxStates = o.states;
  options.maxSeconds = o.seconds;
  const auto decorated = sg::levels::DecorateLevel(*config, plan, targets, options, error);
  if (!decorated) {
    std::cerr << name << ": " << error << "\n";
    return false;
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
  const auto& f = decorated->figures;
  std::cout << name << ": " << (decorated->meetsGuide ? "meets the guide" : "best misses " + decorated->missed) << "; "
            << f.solution.repositions << " repositions (at least " << targets.minRepositions << "), share "
            << f.solution.first.working << "/" << f.solution.first.firstMoves << ", tempting "
            << (f.solution.first.temptingWrongMove ? "yes" : "no") << ", " << f.solution.states << " states;";
  for (const std::string& c : decorated->changes) std::cout << " " << c << ";";
  std::cout << " " << decorated->tried << " variants in " << static_cast<int>(seconds.count()) << " s" << std::endl;
  if (!decorated->meetsGuide) return false;
  const std::string text = sg::levels::LevelJson(decorated->level);
  if (!WriteText(std::filesystem::path(o.out) / name, text)) return false;
  if (!o.table.empty()) rows.push_back(TableRow(plan, text));
  return true;
}

}  // namespace

// levelgen --design --from N --to M --seed S --out DIR [--table FILE] [--restarts R] [--steps K]:
// each level the generator owns, made to its recipe (the levels of the first thirty, the guide
// levels and their showcases are made by hand and skipped); --table appends a row of figures per
// level to FILE (level, board, pieces, depth and the depth aimed at, coloured depth, opening
// departures, first-move share, tempting move, headline and the depth without it, mechanics with
// + where taking one out costs depth and ~ where it only changes the order of play, boards solved
// and retrograde jumps on the way, the guide met or not).
int Design(int argc, char** argv) {
  int from = 0, to = 0;
  std::uint64_t seed = 1;
  std::string out, table;
  sg::levels::DesignOptions options;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string_view a = argv[i], v = argv[i + 1];
    if (a == "--from") Number(v, from);
    else if (a == "--to") Number(v, to);
    else if (a == "--seed") Number(v, seed);
    else if (a == "--out") out = v;
    else if (a == "--restarts") Number(v, options.restarts);
    else if (a == "--steps") Number(v, options.stepsPerBoard);
    else if (a == "--table") table = v;
  }
  if (from < 1 || to < from || out.empty()) return 2;
  std::filesystem::create_directories(out);
  const std::vector<int> hard = sg::levels::GameHardLevels();
  int failed = 0;
  for (int level = from; level <= to; ++level) {
    if (level <= sg::levels::kFirstThirty || sg::levels::IsGuideLevel(level) || sg::levels::IsShowcase(level)) continue;
    const sg::levels::Recipe r = sg::levels::RecipeFor(level, hard);
    options.seed = seed;
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    const auto d = sg::levels::DesignLevel(r, options, error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!d) {
      std::cout << "level " << level << ": " << error << std::endl;
      ++failed;
      continue;
    }
    const auto& f = d->figures;
    std::string mechanics;
    for (const auto& m : f.mechanics) mechanics += (mechanics.empty() ? "" : ",") + m.name + (m.addsDepth ? "+" : m.matters ? "~" : "0");
    std::printf("level %d%s: %dx%d %s, %zu pieces, depth %d (aim %d) coloured %d, opening %d, share %.2f%s, %zu states, "
                "[%s] headline %s; %d evaluations, %d jumps, %s, %.0f s%s\n",
                level, r.hard ? " H" : "", d->sketch.width, d->sketch.height, sg::levels::OutlineName(r.outline),
                d->sketch.pieces.size(), f.depth, r.depth, f.colouredDepth, f.openingDepartures, f.solution.first.Share(),
                f.solution.first.temptingWrongMove ? " tempting" : "", f.solution.states, mechanics.c_str(),
                r.headline.empty() ? "-" : r.headline.c_str(), d->evaluations, d->retrogradeJumps, d->found.c_str(), seconds,
                d->faults.empty() ? "" : " FAULTS");
    for (const std::string& fault : d->faults) std::printf("    %s\n", fault.c_str());
    std::fflush(stdout);
    if (!table.empty()) {
      // One row a level, appended, so that levels made by several processes share one table.
      std::ofstream rows(table, std::ios::app | std::ios::binary);
      const auto* h = f.Headline();
      char share[16];
      std::snprintf(share, sizeof share, "%.2f", f.solution.first.Share());
      rows << "| " << level << " | " << (r.hard ? "H" : "") << " | " << d->sketch.width << "x" << d->sketch.height << " "
           << sg::levels::OutlineName(r.outline) << " | " << d->sketch.pieces.size() << " | " << f.depth << " (" << r.depth
           << ") | " << f.colouredDepth << " | " << f.openingDepartures << " | " << share << " | "
           << (f.solution.first.temptingWrongMove ? "yes" : "") << " | "
           << (h ? h->name + " (" + h->without + ")" : std::string()) << " | " << mechanics << " | " << d->evaluations << ", "
           << d->retrogradeJumps << " | " << (d->faults.empty() ? "meets the guide" : std::to_string(d->faults.size()) + " faults")
           << " |\n";
    }
    WriteText(std::filesystem::path(out) / ("level" + std::to_string(level) + ".json"), d->text);
    failed += d->faults.empty() ? 0 : 1;
  }
  return failed == 0 ? 0 : 1;
}

// levelgen --check DIR [--from N --to M] [--jobs K]: holds levels N..M of DIR (1..300 unless
// told) to the design guide: each level's faults, then those of the set when it starts at 1.
// Exit status 0 when nothing breaks a rule.
int Check(int argc, char** argv) {
  int from = 1, to = sg::levels::kLevelCount, jobs = 4;
  std::string dir;
  for (int i = 2; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (i + 1 < argc && a == "--from") Number(std::string_view(argv[++i]), from);
    else if (i + 1 < argc && a == "--to") Number(std::string_view(argv[++i]), to);
    else if (i + 1 < argc && a == "--jobs") Number(std::string_view(argv[++i]), jobs);
    else dir = a;
  }
  if (dir.empty() || from < 1 || to < from) return 2;
  const std::vector<int> hard = sg::levels::GameHardLevels();
  const int count = to - from + 1;
  std::vector<sg::levels::LevelSummary> summaries(static_cast<std::size_t>(count));
  std::vector<std::vector<std::string>> faults(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int k = next++; k < count; k = next++) {
      const int n = from + k;
      const bool isHard = std::find(hard.begin(), hard.end(), n) != hard.end();
      std::string error;
      const auto config = sg::levels::LoadLevelConfig((std::filesystem::path(dir) / ("level" + std::to_string(n) + ".json")).string(), error);
      const auto puzzle = config ? sg::levels::Puzzle::FromLevel(*config, error) : std::nullopt;
      if (!puzzle) {
        faults[static_cast<std::size_t>(k)] = {"level " + std::to_string(n) + ": " + error};
        continue;
      }
      sg::levels::LevelFigures f = sg::levels::MeasureLevel(*config, *puzzle, kCheckBudget);
      for (auto& m : f.mechanics)
        if (m.without == "not measured") m = sg::levels::MeasureMechanic(*config, *puzzle, f.solution, m.name, kCheckMechanicBudget);
      faults[static_cast<std::size_t>(k)] = sg::levels::LevelFaults(n, isHard, *config, *puzzle, f);
      summaries[static_cast<std::size_t>(k)] = sg::levels::Summarise(n, isHard, *config, *puzzle, f);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < std::max(1, jobs); ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  int broken = 0;
  for (int k = 0; k < count; ++k) {
    const auto& s = summaries[static_cast<std::size_t>(k)];
    std::printf("level %d%s: depth %d, coloured %d%s\n", from + k, s.hard ? " H" : "", s.depth, s.colouredDepth,
                faults[static_cast<std::size_t>(k)].empty() ? "" : ", breaks the guide:");
    for (const std::string& f : faults[static_cast<std::size_t>(k)]) std::printf("    %s\n", f.c_str()), ++broken;
  }
  if (from == 1) {
    for (const std::string& f : sg::levels::SetFaults(summaries)) std::printf("set: %s\n", f.c_str()), ++broken;
  }
  std::printf("%d rules broken\n", broken);
  return broken == 0 ? 0 : 1;
}

// levelgen --compare --from N --to M [--evaluations E]: the ways of looking for a board held
// side by side on the levels N..M the generator owns, each with the same number of boards solved
// (E, 3000 unless told): growing boards at random, growing and climbing, growing and climbing
// with retrograde jumps; one line per level and way, then the share of levels each way brought
// to the guide.
int Compare(int argc, char** argv) {
  int from = 0, to = 0, evaluations = 3000;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string_view a = argv[i], v = argv[i + 1];
    if (a == "--from") Number(v, from);
    else if (a == "--to") Number(v, to);
    else if (a == "--evaluations") Number(v, evaluations);
  }
  if (from < 1 || to < from) return 2;
  const std::vector<int> hard = sg::levels::GameHardLevels();
  const struct { const char* name; bool climb, retrograde; } ways[] = {
      {"random boards", false, false}, {"climbing", true, false}, {"climbing with retrograde jumps", true, true}};
  int met[3] = {0, 0, 0}, levels = 0;
  double depthMiss[3] = {0, 0, 0};
  for (int level = from; level <= to; ++level) {
    if (level <= sg::levels::kFirstThirty || sg::levels::IsGuideLevel(level) || sg::levels::IsShowcase(level)) continue;
    ++levels;
    const sg::levels::Recipe r = sg::levels::RecipeFor(level, hard);
    for (int w = 0; w < 3; ++w) {
      sg::levels::DesignOptions options;
      options.climb = ways[w].climb;
      options.retrograde = ways[w].retrograde;
      options.maxEvaluations = evaluations;
      options.restarts = ways[w].climb ? 1000 : 1'000'000;
      const auto started = std::chrono::steady_clock::now();
      std::string error;
      const auto d = sg::levels::DesignLevel(r, options, error);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      const bool ok = d && d->faults.empty();
      met[w] += ok ? 1 : 0;
      const int depth = d ? d->figures.depth : 0;
      depthMiss[w] += std::abs(depth - r.depth);
      std::printf("level %d (aim %d), %s: %s, depth %d, %d evaluations, %.0f s\n", level, r.depth, ways[w].name,
                  ok ? "meets the guide" : d ? (std::to_string(d->faults.size()) + " faults").c_str() : error.c_str(), depth,
                  d ? d->evaluations : 0, seconds);
      std::fflush(stdout);
    }
  }
  for (int w = 0; w < 3; ++w)
    std::printf("%s: %d of %d levels meet the guide, mean distance from the depth aimed at %.2f\n", ways[w].name, met[w], levels,
                levels ? depthMiss[w] / levels : 0.0);
  return 0;
}

// levelgen --recipes: what each level the generator owns is to be, one line each.
int Recipes() {
  const std::vector<int> hard = sg::levels::GameHardLevels();
  for (int level = sg::levels::kFirstThirty + 1; level <= sg::levels::kLevelCount; ++level) {
    if (sg::levels::IsGuideLevel(level) || sg::levels::IsShowcase(level)) continue;
    const sg::levels::Recipe r = sg::levels::RecipeFor(level, hard);
    std::string extras;
    for (const std::string& e : r.extras) extras += (extras.empty() ? "" : ", ") + e;
    std::printf("%d%s: depth %d (coloured %d), %dx%d %s, doors on %d sides, %d pieces in %d colours, %d grey, %d free, "
                "%d obstacles; %s%s%s\n",
                level, r.hard ? " H" : r.afterHard ? " L" : "", r.depth, r.colouredDepth, r.width, r.height,
                sg::levels::OutlineName(r.outline), r.doorSides, r.pieces, r.colours, r.greyBlocks, r.freeCells, r.obstacles,
                r.headline.empty() ? "plain" : r.headline.c_str(), extras.empty() ? "" : " with ", extras.c_str());
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--recipes") return Recipes();
  if (argc > 1 && std::string_view(argv[1]) == "--compare") return Compare(argc, argv);
  if (argc > 1 && std::string_view(argv[1]) == "--design") return Design(argc, argv);
  if (argc > 1 && std::string_view(argv[1]) == "--check") return Check(argc, argv);
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    std::cerr << "usage: levelgen --from N --to M --seed S --out DIR [--table FILE]\n"
                 "       levelgen --refine --from N --to M --in DIR --out DIR [--table FILE]\n"
                 "       levelgen --decorate --from N --to M --in DIR --out DIR [--seed S] [--states K] [--seconds T] [--replay-states R] [--table FILE]\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.out, ec);
  const std::vector<int> hard = sg::levels::GameHardLevels();
  bool ok = true;
  std::vector<std::string> rows;
  for (int level = options.from; level <= options.to; ++level)
    ok = (options.decorate ? DecorateOne(options, level, hard, rows)
          : options.refine ? RefineOne(options, level, hard, rows)
                           : WriteLevel(options, level, hard, rows)) && ok;
  if (!options.table.empty()) {
    std::ofstream table(options.table, std::ios::binary);
    table << "| level | hard | board | pieces | repositions | moves | first-move share | tempting | grey key | RunTime | "
             "mechanics |\n|---:|:-:|:-:|---:|---:|---:|---:|:-:|:-:|---:|:--|\n";
    for (const std::string& row : rows) table << row << "\n";
    if (!table.flush()) {
      std::cerr << options.table << ": cannot write\n";
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
