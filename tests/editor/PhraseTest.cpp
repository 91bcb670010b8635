// The editor's texts: the table's placeholders filled in either language, and long messages cut
// into the panel's two lines without splitting a character.

#include <gtest/gtest.h>

#include "editor/Phrase.h"

namespace sg::editor {
namespace {

TEST(EditorPhrase, FillsPlaceholdersInEitherLanguageAndTranslatesKeyArguments) {
  EXPECT_EQ(Phrase("editor.noroom", {"@editor.obstacle", "2", "3"}, false), "no room for a Obstacle at (2, 3)");
  EXPECT_EQ(Phrase("editor.noroom", {"@editor.obstacle", "2", "3"}, true), "（2, 3）放不下障碍");
  EXPECT_EQ(Phrase("editor.solved", {"{1}"}, false), "solvable in {1} moves") << "an argument is never filled again";
  EXPECT_EQ(Phrase("editor.placed", {"Shape1"}, false), "placed Shape1 at ({1}, {2})") << "a missing argument leaves its mark";
}

TEST(EditorPhrase, WrapsAtASlashOrSpaceAndEndsWhatDoesNotFitInDots) {
  const struct {
    std::string text;
    int columns, lines;
    std::string wrapped;
  } cases[] = {
      {"short", 10, 2, "short"},
      {"saved /tmp/one/two/level3.json", 16, 2, "saved /tmp/one/\ntwo/level3.json"},
      {"abcdefghijklmnop", 8, 2, "abcdefgh\nijklmnop"},
      {"abcdefghijklmnopq", 8, 2, "abcdefgh\nijklmnop..."},
      {"已打开关卡文件", 6, 2, "已打开\n关卡文"  "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(Wrapped(c.text, c.columns, c.lines), c.wrapped) << c.text;
}

}  // namespace
}  // namespace sg::editor
