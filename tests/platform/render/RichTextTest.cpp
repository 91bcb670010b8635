/*
 * Checks that sprite tags in a string split into runs and flatten to their digits, while malformed
 * tags stay literal, both through the free functions and through the text component.
 */
#include <gtest/gtest.h>

#include "platform/RichText.h"
#include "platform/Ui.h"

namespace sg {
namespace {

TEST(RichText, SpriteTagsBecomeDigitRuns) {
  struct Case {
    const char* text;
    // A run holds either literal text with -1, or empty text with the tag's sprite number.
    std::vector<TextRun> runs;
    const char* plain;
  };
  const Case cases[] = {
      {"<sprite=1><sprite=2>", {{"", 1}, {"", 2}}, "12"},
      {"x<sprite=0>y", {{"x", -1}, {"", 0}, {"y", -1}}, "x0y"},
      {"冰<sprite=7>", {{"冰", -1}, {"", 7}}, "冰7"},
      {"", {}, ""},
      // Not tags: kept as plain text.
      {"<sprite=>", {{"<sprite=>", -1}}, "<sprite=>"},
      {"<sprite=a>", {{"<sprite=a>", -1}}, "<sprite=a>"},
      {"<sprite=3", {{"<sprite=3", -1}}, "<sprite=3"},
      {"<b>9</b>", {{"<b>9</b>", -1}}, "<b>9</b>"},
      {"<sprite=-1>", {{"<sprite=-1>", -1}}, "<sprite=-1>"},
      {"<sprite=99999999999>", {{"<sprite=99999999999>", -1}}, "<sprite=99999999999>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRichText(c.text), c.runs);
    EXPECT_EQ(PlainText(c.text), c.plain);
  }
}

TEST(RichText, TextComponentReadsItsTags) {
  Text t;
  t.text = "<sprite=1><sprite=0>";
  EXPECT_EQ(t.Plain(), "10");
  // Adjacent tags aren't merged: two runs, though together they read as "10".
  EXPECT_EQ(t.Runs().size(), 2u);
}

}  // namespace
}  // namespace sg
