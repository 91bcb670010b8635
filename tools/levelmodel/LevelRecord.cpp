/*
 * Measures a level's text into a LevelRecord and carries such records to JSON and back.
 * MeasureRecord parses the text, builds the puzzle, measures its figures, searches again where the
 * first answers fall short and stores the solution as JSON. RecordJson and RecordFromJson mirror
 * each other key by key, as do the two figure helpers beneath them, so a key changed on one side
 * must change on the other. ReadRecords applies the reading half to each line of a file.
 */
#include "LevelRecord.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "SolutionFormat.h"
#include "data/LevelConfigReader.h"

namespace sg::levels {
namespace {

// depthProven has no key here, so figures read back by FiguresFromJson do not carry its measured
// value.
nlohmann::ordered_json FiguresRecordJson(const LevelFigures& f) {
  nlohmann::ordered_json j;
  j["solution"] = ResultJson(f.solution);
  j["depth"] = f.depth;
  j["colouredDepth"] = f.colouredDepth;
  j["play"] = ResultJson(f.play);
  j["openingDepartures"] = f.openingDepartures;
  j["greyKeyMove"] = f.greyKeyMove;
  j["headline"] = f.headline;
  j["mechanics"] = nlohmann::ordered_json::array();
  for (const MechanicFigure& m : f.mechanics)
    j["mechanics"].push_back({{"name", m.name},
                              {"matters", m.matters},
                              {"addsDepth", m.addsDepth},
                              {"without", m.without},
                              {"solution", ResultJson(m.solution)}});
  j["bombs"] = nlohmann::ordered_json::array();
  for (const BombFigure& b : f.bombs)
    j["bombs"].push_back({{"piece", b.piece}, {"seconds", b.seconds}, {"drags", b.drags}, {"leavesAt", b.leavesAt}});
  return j;
}

// at() throws on a missing key and get() on a value it cannot convert; RecordFromJson catches both
// and gives up the whole record.
LevelFigures FiguresFromJson(const nlohmann::json& j) {
  LevelFigures f;
  f.solution = ResultFromJson(j.at("solution"));
  f.depth = j.at("depth").get<int>();
  f.colouredDepth = j.at("colouredDepth").get<int>();
  f.play = ResultFromJson(j.at("play"));
  f.openingDepartures = j.at("openingDepartures").get<int>();
  f.greyKeyMove = j.at("greyKeyMove").get<bool>();
  f.headline = j.at("headline").get<std::string>();
  for (const nlohmann::json& m : j.at("mechanics"))
    f.mechanics.push_back({m.at("name").get<std::string>(), m.at("matters").get<bool>(), m.at("addsDepth").get<bool>(),
                           m.at("without").get<std::string>(), ResultFromJson(m.at("solution"))});
  // The brace list fills BombFigure by position and all four values are ints, so a changed field
  // order there would mix them up without a compile error.
  for (const nlohmann::json& b : j.at("bombs"))
    f.bombs.push_back({b.at("piece").get<int>(), b.at("seconds").get<int>(), b.at("drags").get<int>(),
                       b.at("leavesAt").get<int>()});
  return f;
}

bool HasBombs(const Puzzle& p) {
  return std::any_of(p.Pieces().begin(), p.Pieces().end(), [](const PuzzlePiece& q) { return q.boom > 0; });
}

}  // namespace

LevelRecord MeasureRecord(int level, const std::string& text, const RecordBudgets& budgets) {
  const auto started = std::chrono::steady_clock::now();
  LevelRecord r;
  r.level = level;
  r.hash = TextHash(text);
  std::string error;
  const auto config = ParseLevelConfig(text, error);
  // When parsing fails, FromLevel is not called and error keeps the parser's reason.
  const auto puzzle = config ? Puzzle::FromLevel(*config, error) : std::nullopt;
  if (!puzzle) {
    r.error = error;
    return r;
  }
  r.figures = MeasureLevel(*config, *puzzle, budgets.level);
  // The grey blocks' order decides which minimal solutions the figures read; where it runs out
  // (coloured pieces deep in each other's way, which its bound does not count), the pairs' order.
  const SolveResult& own = r.figures.solution;
  // A proven minimal solution is kept, and so is a search that stopped for a reason other than
  // states or memory. Only those two limits lead to the second run, which replaces all the
  // figures, not just the solution.
  if (!(own.status == SolveStatus::Solved && own.minimal) && (own.limit == "states" || own.limit == "memory")) {
    r.figures = MeasureLevel(*config, *puzzle, budgets.level, true, 1, true);
    r.pairs = true;
  }
  MeasureUnmeasured(*config, *puzzle, r.figures, budgets.mechanic, r.pairs);
  if (HasBombs(*puzzle)) {
    // The figures' depth, where proven, is what the search with every departure a choice would
    // answer, at far less than its cost.
    if (r.figures.depthProven) {
      r.everyOrder = r.figures.play;
    } else {
      SolveOptions everyOrder;
      everyOrder.greedyDepartures = false;
      everyOrder.pairBound = r.pairs;
      r.everyOrder = Solve(*puzzle, budgets.everyOrder, everyOrder);
    }
    r.hasEveryOrder = true;
  }
  // Built after the possible second run, so that it describes the same solution as the figures.
  r.solutionJson = SolutionJson(*puzzle, r.figures.solution);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return r;
}

nlohmann::ordered_json RecordJson(const LevelRecord& r) {
  nlohmann::ordered_json j;
  j["level"] = r.level;
  j["hash"] = r.hash;
  j["seconds"] = r.seconds;
  if (r.pairs) j["pairs"] = true;
  // A failed record ends here without solution or figures, and RecordFromJson stops at the same
  // point when it finds a non-empty error.
  if (!r.error.empty()) {
    j["error"] = r.error;
    return j;
  }
  j["solution"] = r.solutionJson;
  j["figures"] = FiguresRecordJson(r.figures);
  if (r.hasEveryOrder) j["everyOrder"] = ResultJson(r.everyOrder);
  return j;
}

std::optional<LevelRecord> RecordFromJson(const nlohmann::json& j) {
  try {
    LevelRecord r;
    r.level = j.at("level").get<int>();
    r.hash = j.at("hash").get<std::string>();
    // These keys may be absent: RecordJson writes pairs only when true and error only when
    // non-empty.
    r.seconds = j.value("seconds", 0.0);
    r.pairs = j.value("pairs", false);
    r.error = j.value("error", std::string());
    if (!r.error.empty()) return r;
    r.solutionJson = j.at("solution");
    r.figures = FiguresFromJson(j.at("figures"));
    if (const auto e = j.find("everyOrder"); e != j.end()) {
      r.everyOrder = ResultFromJson(*e);
      r.hasEveryOrder = true;
    }
    return r;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::map<int, LevelRecord> ReadRecords(const std::filesystem::path& file) {
  std::map<int, LevelRecord> out;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, a blank or half-written line comes back as discarded and is
    // skipped, so the records around it still load.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded()) continue;
    // A later line for the same level replaces the earlier one.
    if (auto r = RecordFromJson(j)) out[r->level] = std::move(*r);
  }
  return out;
}

}  // namespace sg::levels
