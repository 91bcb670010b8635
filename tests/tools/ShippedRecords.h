#pragma once
// The shipped levels as the level checks read them: one LevelRecord per level (the solution,
// every figure), measured once per test run by `levelsolve --record` (the test "Shipped/solve")
// for all the checks together. A record that is missing, of another text than the level's file,
// or older than the solver is measured here instead, so a check run on its own still holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "LevelRecord.h"

namespace sg::levels::test {

inline std::string ShippedLevelPath(int n) {
  return std::string(SLIDEGATE_RESOURCES) + "/Config/level" + std::to_string(n) + ".json";
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The record of shipped level n.
inline const LevelRecord& ShippedRecord(int n) {
  namespace fs = std::filesystem;
  static std::map<int, LevelRecord> records = [] {
    const fs::path file = SLIDEGATE_SHIPPED_RECORDS;
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    const auto solver = fs::last_write_time(LEVELSOLVE_BINARY, ec);
    if (ec || written < solver) return std::map<int, LevelRecord>{};
    return ReadRecords(file);
  }();
  LevelRecord& r = records[n];
  const std::string text = ReadText(ShippedLevelPath(n));
  if (r.hash != TextHash(text)) r = MeasureRecord(n, text);
  return r;
}

}  // namespace sg::levels::test
