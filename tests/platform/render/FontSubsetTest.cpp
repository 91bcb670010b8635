// The game draws with a font cut at build time to the characters of its texts: every text of
// both tables, in both languages, must still find its glyphs there.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "data/GameLevelConfigVorn.h"
#include "data/GameTexts.h"
#include "platform/sdl/SdlPainter.h"

namespace sg::test {
namespace {

/// Code points of UTF-8 text (the tables hold valid UTF-8).
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

class FontSubset : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    font_ = TTF_OpenFontIndex(SdlPainter::DefaultFontPath().c_str(), 24, 0);
    ASSERT_NE(font_, nullptr) << SdlPainter::DefaultFontPath() << ": " << TTF_GetError();
  }
  void TearDown() override {
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
  }

  bool Has(char32_t c) const { return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c)) != 0; }

  /// "key: 字" for each character of the text the font lacks.
  void Check(const std::string& key, const std::string& text, std::vector<std::string>& missing) const {
    for (char32_t c : CodePoints(text))
      if (c != U'\n' && !Has(c)) missing.push_back(key + ": U+" + std::to_string(static_cast<unsigned>(c)));
  }

  TTF_Font* font_ = nullptr;
};

TEST_F(FontSubset, EveryTextOfBothTablesInBothLanguagesHasItsGlyphs) {
  std::vector<std::string> missing;
  int texts = 0;
  for (const std::string& key : GameTexts::Keys()) {
    Check(key, GameTexts::In(key, true), missing);
    Check(key, GameTexts::In(key, false), missing);
    texts += 2;
  }
  for (const std::string& key : GameLevelConfigVorn::languageKeys()) {
    const LanguageTxt& row = GameLevelConfigVorn::language().at(key);
    Check(key, row.ZW(), missing);
    Check(key, row.EN(), missing);
    texts += 2;
  }
  EXPECT_GT(texts, 100);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
  // Numbers, times and counts are drawn from code, not from the tables.
  for (char32_t c = U' '; c < 0x7F; ++c) EXPECT_TRUE(Has(c)) << static_cast<unsigned>(c);
  EXPECT_FALSE(Has(U'\uE000')) << "the check tells a glyph the font lacks";
}

}  // namespace
}  // namespace sg::test
