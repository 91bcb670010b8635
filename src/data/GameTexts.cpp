#include "data/GameTexts.h"

#include <map>

#include "data/GameLevelConfigVorn.h"
#include "data/LanguageTxt.h"

namespace sg {
namespace {

constexpr int kChinese = 1;

const std::map<std::string, LanguageTxt, std::less<>>& Table() {
  static const std::map<std::string, LanguageTxt, std::less<>> table{
      // settings
      {"set.skipad", {"看广告跳过", "Watch an ad"}},
      // shop
      {"shop.title", {"商店", "SHOP"}},
      {"shop.clock", {"时钟 x3", "Clock x3"}},
      {"shop.hammer", {"锤子 x3", "Hammer x3"}},
      {"shop.hairdryer", {"吹风机 x3", "Hairdryer x3"}},
      {"shop.clockone", {"时钟 +1", "Clock +1"}},
      {"shop.hammerone", {"锤子 +1", "Hammer +1"}},
      {"shop.hairdryerone", {"吹风机 +1", "Hairdryer +1"}},
      {"shop.gold", {"每日奖励", "Daily bonus"}},
      {"shop.nextlife", {"下一条生命", "Next life in"}},
      {"shop.adgold", {"看广告 +300", "Watch an ad +300"}},
      {"shop.adgoldleft", {"今日剩余 {0}/3", "{0}/3 left today"}},
      {"shop.watch", {"看广告", "Watch ad"}},
      // booster offer
      {"offer.title", {"试试道具", "TRY A BOOSTER"}},
      {"offer.hammer", {"锤子：敲掉一层障碍或敲碎方块", "Hammer: knocks off a hazard\nor breaks a piece"}},
      {"offer.hairdryer", {"吹风机：吹走同色方块", "Hairdryer: blows away every\npiece of one colour"}},
      {"offer.use", {"使用", "Use"}},
      // rank
      {"rank.title", {"我的记录", "MY RECORD"}},
      {"rank.level", {"当前关卡", "Current level"}},
      {"rank.won", {"已通过关卡", "Levels won"}},
      {"rank.hard", {"已通过困难关卡", "Hard levels won"}},
      // the desktop stand-in advertisement
      {"sim.ad", {"模拟广告", "SIMULATED AD"}},
      {"sim.adnote", {"这是代替真实广告的演示画面", "A stand-in for a real advertisement"}},
      {"sim.reward", {"激励视频", "Rewarded video"}},
      {"sim.inter", {"插屏视频", "Interstitial video"}},
      {"sim.left", {"剩余 {0} 秒", "{0} s left"}},
      {"sim.rewarded", {"奖励已获得，关闭即可领取", "Reward earned: close to collect"}},
      {"sim.watched", {"播放完毕", "Finished"}},
      {"sim.close", {"关闭", "Close"}},
      {"sim.storetitle", {"模拟商店登录", "SIMULATED STORE LOGIN"}},
      {"sim.storenote", {"代替游戏商店的登录窗口", "A stand-in for the game store's login"}},
      {"sim.storelogin", {"登录", "Log in"}},
      {"sim.storecancel", {"取消", "Cancel"}},
      // login and privacy
      {"login.title", {"滑门方块", "SLIDEGATE"}},
      {"login.note", {"使用游戏商店账号登录", "Log in with your game-store account"}},
      {"login.button", {"登录", "LOG IN"}},
      {"privacy.title", {"隐私说明", "PRIVACY NOTICE"}},
      {"privacy.body",
       {"欢迎来到滑门方块！\n\n你的游戏进度和设置只保存在本机。\n登录使用游戏商店账号，广告由广告平台提供，\n它们按各自的隐私政策处理数据。\n我们不收集你的位置、通讯录或其他个人信息。\n\n点击“同意”即表示你已阅读并接受本说明；\n不同意将退出游戏。",
        "Welcome to Slidegate!\n\nYour progress and settings stay on this device.\nYou log in with your game-store account, and\nadvertisements come from an ad network; each\nhandles data under its own privacy policy.\nWe collect no location, contacts or other\npersonal data.\n\nTap Agree to accept this notice;\ndisagreeing quits the game."}},
      {"privacy.agree", {"同意", "Agree"}},
      {"privacy.decline", {"不同意", "Disagree"}},
  };
  return table;
}

}  // namespace

bool GameTexts::Has(std::string_view key) { return Table().find(key) != Table().end(); }

std::string GameTexts::Get(std::string_view key) {
  const auto& own = Table();
  const auto it = own.find(key);
  if (it == own.end()) return GameLevelConfigVorn::Getlanguage(key);
  return GameLevelConfigVorn::CurrentLanguage() == kChinese ? it->second.ZW() : it->second.EN();
}

}  // namespace sg
