#pragma once
// Both languages at the smallest and the tallest screen the game is made for: where a card's
// text or its edges are likeliest to run out of it.

#include <gtest/gtest.h>

#include <string>

#include "data/GameEnums.h"

namespace sg::testing {

struct ScreenCase {
  LanguageEnum language;
  int width, height;
};

inline const auto kBothLanguagesSmallestAndTallest =
    ::testing::Values(ScreenCase{LanguageEnum::Zw, 540, 960}, ScreenCase{LanguageEnum::En, 540, 960},
                      ScreenCase{LanguageEnum::Zw, 1080, 2400}, ScreenCase{LanguageEnum::En, 1080, 2400});

inline std::string ScreenCaseName(const ::testing::TestParamInfo<ScreenCase>& info) {
  return std::string(info.param.language == LanguageEnum::Zw ? "Chinese" : "English") + "At" +
         std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace sg::testing
