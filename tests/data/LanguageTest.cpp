/*
 * Compares the language table with the delivered texts and follows a key through lookup to the
 * label that shows it. The language choice is static state of GameLevelConfigVorn, so the tests
 * share it and the fixture has to put it back after each one. The last two tests go one step
 * further: activating a node makes its UITextString look up strTxt and write the result into the
 * Text on the same node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameLevelConfigVorn.h"
#include "data/UITextString.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace sg {
namespace {

// One expected table row; zw is compared with ZW() and en with EN() of the entry under key.
struct Row {
  const char* key;
  const char* zw;
  const char* en;
};
// The interface texts as the translators delivered them, in table order.
const std::vector<Row> kRows = {
    {"jinbibuzu", "金币不足", "Not enough gold"},
    {"gadsjiazai", "广告加载中...", "AD loading..."},
    {"tilibuzu", "体力不足", "Not enough energy"},
    {"jixu", "继续", "CONTINUE"},
    {"likai", "离开", "Leave"},
    {"likaitishi", "重新挑战将消耗1点生命值", "Proceeding will cost you 1 life"},
    {"goumai", "购买道具", "Buy Booster"},
    {"shibai", "挑战未成功", "Level Failed!"},
    {"zaishiyici", "再试一次", "Retry"},
    {"homeui", "返回主页", "Home"},
    {"jixuyouxi", "继续游戏", "CONTINUE"},
    {"zanting", "暂停", "PAUSE"},
    {"gouamidaoju", "购买", "Buy"},
    {"levelname", "关卡 ", "LEVEL"},
    {"chongwan", "重新挑战 ", "Retry"},
    {"adsbuy", "获取 ", "Get"},
    {"shezhi", "设置 ", "Setting"},
    {"yinxiao", "音效", "Audio"},
    {"yinyue", "音乐", "Music"},
    {"zhendong", "震动", "Vibration"},
    {"kaishiyouxi", "开始游戏", "PLAY"},
    {"rankno", "暂未开通", "PLAY"},
    {"fuhuo", "复活", "Revive"},
    {"xiayiguan", "跳过关卡", "Skip Level"},
    {"tuichutishi", "退出挑战将消耗1点生命值", "Exiting the challenge will consume 1 life"},
};

// Every test leaves the language as the game starts it: Chinese, no installed source.
class Language : public ::testing::Test {
 protected:
  // Both settings outlive a test. A source left installed would override the language set by the
  // next test, and a language left at 2 would break the tests that expect Chinese without setting
  // it.
  void TearDown() override {
    GameLevelConfigVorn::SetLanguageSource(nullptr);
    GameLevelConfigVorn::SetLanguage(1);
  }
};

TEST_F(Language, TableRowsAreExactAndInOrder) {
  const auto& table = GameLevelConfigVorn::language();
  // Both sizes are asserted, not just expected, because the loop below indexes the key list by row
  // number.
  ASSERT_EQ(table.size(), kRows.size());
  ASSERT_EQ(GameLevelConfigVorn::languageKeys().size(), kRows.size());
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    SCOPED_TRACE(kRows[i].key);
    EXPECT_EQ(GameLevelConfigVorn::languageKeys()[i], kRows[i].key);
    const auto it = table.find(kRows[i].key);
    ASSERT_NE(it, table.end());
    EXPECT_EQ(it->second.ZW(), kRows[i].zw);
    EXPECT_EQ(it->second.EN(), kRows[i].en);
  }
}

TEST_F(Language, OnlyLanguageOneSelectsChinese) {
  EXPECT_EQ(GameLevelConfigVorn::CurrentLanguage(), 1);
  // The trailing space belongs to the delivered text and must survive the lookup.
  EXPECT_EQ(GameLevelConfigVorn::Getlanguage("levelname"), "关卡 ");
  // English is the fallback, not the meaning of 2: zero, negative and unlisted numbers select it
  // as well.
  for (int language : {0, 2, 3, -1}) {
    GameLevelConfigVorn::SetLanguage(language);
    EXPECT_EQ(GameLevelConfigVorn::Getlanguage("levelname"), "LEVEL") << language;
    EXPECT_EQ(GameLevelConfigVorn::Getlanguage("fuhuo"), "Revive") << language;
  }
}

TEST_F(Language, UnknownKeyIsEmptyNotTheKey) {
  for (int language : {1, 2}) {
    GameLevelConfigVorn::SetLanguage(language);
    EXPECT_EQ(GameLevelConfigVorn::Getlanguage("nosuchkey"), "");
    EXPECT_EQ(GameLevelConfigVorn::Getlanguage(""), "");
    EXPECT_EQ(GameLevelConfigVorn::Getlanguage("Jixu"), "");  // keys are case-sensitive
  }
}

// At namespace scope, so that the lambda below can read it without a capture.
int gOwnerLanguage = 1;

TEST_F(Language, AnInstalledSourceDecides) {
  // The source reads the variable on each call, so changing it to 2 switches the next lookup
  // without installing anything again.
  GameLevelConfigVorn::SetLanguageSource([] { return gOwnerLanguage; });
  GameLevelConfigVorn::SetLanguage(2);  // ignored while a source is installed
  EXPECT_EQ(GameLevelConfigVorn::Getlanguage("jixu"), "继续");
  gOwnerLanguage = 2;
  EXPECT_EQ(GameLevelConfigVorn::Getlanguage("jixu"), "CONTINUE");
  // TearDown does not reset this variable, so the test does it.
  gOwnerLanguage = 1;
}

TEST_F(Language, UITextStringFillsItsLabelWheneverItBecomesActive) {
  Scene scene;
  Node* label = scene.CreateNode("label");
  auto* text = label->AddComponent<Text>();
  text->text = "placeholder";
  // The node is inactive before UITextString is added, which leaves time to set strTxt before the
  // first activation.
  label->SetActive(false);
  label->AddComponent<UITextString>()->strTxt = "zanting";
  EXPECT_EQ(text->text, "placeholder");

  label->SetActive(true);
  EXPECT_EQ(text->text, "暂停");

  label->SetActive(false);
  // The new language reaches the label through the activation that follows, which looks the key up
  // again.
  GameLevelConfigVorn::SetLanguage(2);
  label->SetActive(true);
  EXPECT_EQ(text->text, "PAUSE");
}

TEST_F(Language, UITextStringLeavesLabelsWithoutAKeyAndIgnoresNodesWithoutText) {
  Scene scene;
  Node* label = scene.CreateNode("label");
  auto* text = label->AddComponent<Text>();
  text->text = "keep";
  label->SetActive(false);
  label->AddComponent<UITextString>();
  label->SetActive(true);
  EXPECT_EQ(text->text, "keep");

  Node* bare = scene.CreateNode("bare");
  bare->SetActive(false);
  bare->AddComponent<UITextString>()->strTxt = "jixu";
  bare->SetActive(true);  // no label: nothing to fill, nothing to fail

  Node* unknown = scene.CreateNode("unknown");
  auto* unknownText = unknown->AddComponent<Text>();
  unknownText->text = "old";
  unknown->SetActive(false);
  unknown->AddComponent<UITextString>()->strTxt = "missing";
  unknown->SetActive(true);
  // An unknown key still writes: the lookup answers an empty text, and that replaces "old". Only a
  // missing key leaves the label alone.
  EXPECT_EQ(unknownText->text, "");
}

}  // namespace
}  // namespace sg
