#pragma once
// Runs the real binary on a scenario and hands back its dumps by label. The scenario gets an
// empty resource folder, so only the levels it serves exist.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace sg::testing {

class ScenarioBinary {
 public:
  using Dumps = std::map<std::string, nlohmann::json>;

  explicit ScenarioBinary(const std::string& tag) {
    dir_ = std::filesystem::temp_directory_path() / ("sg_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "resources");
  }
  ~ScenarioBinary() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ScenarioBinary(const ScenarioBinary&) = delete;
  ScenarioBinary& operator=(const ScenarioBinary&) = delete;

  /// The scenario's resource folder, empty until a test puts files in it.
  std::filesystem::path Resources() const { return dir_ / "resources"; }

  static nlohmann::json Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  }

  /// Fails the test unless the binary exits 0 with nothing on standard error.
  Dumps Play(const nlohmann::json& scenario) const {
    const auto file = dir_ / "scenario.json";
    std::ofstream(file) << scenario.dump();
    const std::string command = std::string("'") + SLIDEGATE_BINARY + "' --scenario '" + file.string() +
                                "' --resources '" + (dir_ / "resources").string() + "' >'" + (dir_ / "out").string() +
                                "' 2>'" + (dir_ / "err").string() + "'";
    const int raw = std::system(command.c_str());
    std::ifstream err(dir_ / "err");
    const std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << errors;
    EXPECT_EQ(errors, "");
    Dumps dumps;
    std::ifstream out(dir_ / "out");
    for (std::string line; std::getline(out, line);) {
      nlohmann::json dump = nlohmann::json::parse(line);
      const std::string label = dump["label"];
      dumps[label] = std::move(dump);
    }
    return dumps;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace sg::testing
