#pragma once
// A material: a named set of shader parameters. Renderers hold their own copy, so changing one
// piece's "_DisappearOffset" leaves the others alone.

#include <map>
#include <string>

namespace sg {

struct Material {
  std::string name;
  std::map<std::string, int, std::less<>> ints;
  std::map<std::string, float, std::less<>> floats;

  int GetInt(std::string_view key) const {
    auto it = ints.find(key);
    return it == ints.end() ? 0 : it->second;
  }
  float GetFloat(std::string_view key) const {
    auto it = floats.find(key);
    return it == floats.end() ? 0.f : it->second;
  }
  void SetInt(std::string key, int v) { ints[std::move(key)] = v; }
  void SetFloat(std::string key, float v) { floats[std::move(key)] = v; }
  bool HasFloat(std::string_view key) const { return floats.find(key) != floats.end(); }
};

}  // namespace sg
