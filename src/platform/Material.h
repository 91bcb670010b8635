#pragma once
// A material: a named set of shader parameters. Renderers hold their own copy, so changing one
// piece's "_DisappearOffset" leaves the others alone.

#include <map>
#include <string>
#include <string_view>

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
  // Looked up by view: a parameter set again (every frame of a dissolve) costs no new key.
  void SetInt(std::string_view key, int v) { Set(ints, key, v); }
  void SetFloat(std::string_view key, float v) { Set(floats, key, v); }
  bool HasFloat(std::string_view key) const { return floats.find(key) != floats.end(); }

 private:
  template <class Map, class V>
  static void Set(Map& map, std::string_view key, V v) {
    if (auto it = map.find(key); it != map.end())
      it->second = v;
    else
      map.emplace(std::string(key), v);
  }
};

}  // namespace sg
