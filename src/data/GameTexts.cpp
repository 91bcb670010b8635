#include "data/GameTexts.h"

#include <map>

#include "data/GameLevelConfigVorn.h"
#include "data/LanguageTxt.h"

namespace sg {
namespace {

constexpr int kChinese = 1;

const std::map<std::string, LanguageTxt, std::less<>>& Table() {
  static const std::map<std::string, LanguageTxt, std::less<>> table{
      // the level editor
      {"editor.select", {"选择", "Select"}},
      {"editor.shape", {"形状", "Shape"}},
      {"editor.obstacle", {"障碍", "Obstacle"}},
      {"editor.floor", {"地块", "Floor"}},
      {"editor.door", {"门", "Door"}},
      {"editor.cell", {"空洞", "Hole"}},
      {"editor.kindprev", {"种类 -", "Kind -"}},
      {"editor.kindnext", {"种类 +", "Kind +"}},
      {"editor.colourprev", {"颜色 -", "Colour -"}},
      {"editor.colournext", {"颜色 +", "Colour +"}},
      {"editor.arrow", {"箭头", "Arrow"}},
      {"editor.hazard", {"机关", "Hazard"}},
      {"editor.countminus", {"数量 -", "Count -"}},
      {"editor.countplus", {"数量 +", "Count +"}},
      {"editor.star", {"星星", "Star"}},
      {"editor.bomb", {"炸弹", "Bomb"}},
      {"editor.delete", {"删除", "Delete"}},
      {"editor.step", {"解法单步", "Step"}},
      {"editor.undo", {"撤销", "Undo"}},
      {"editor.redo", {"重做", "Redo"}},
      {"editor.save", {"保存", "Save"}},
      {"editor.play", {"试玩", "Play"}},
      {"editor.wider", {"宽 +", "Width +"}},
      {"editor.narrower", {"宽 -", "Width -"}},
      {"editor.taller", {"高 +", "Height +"}},
      {"editor.shorter", {"高 -", "Height -"}},
      {"editor.back", {"编辑器", "Editor"}},
      {"editor.plain", {"普通", "plain"}},
      {"editor.mechanical", {"机关", "mechanical"}},
      {"editor.stardoor", {"星星", "star"}},
      {"editor.status", {"{0} x {1}  工具：{2}{3}  颜色 {4}", "{0} x {1}  tool: {2}{3}  colour {4}"}},
      {"editor.unsaved", {"  （未保存）", "  (not saved)"}},
      {"editor.nothing", {"未选中", "nothing selected"}},
      {"editor.selshape", {"形状 {0} 颜色 {1} 箭头 {2} 机关 {3} 数量 {4}", "shape {0} colour {1} arrow {2} hazard {3} count {4}"}},
      {"editor.selstar", {" 星星", " star"}},
      {"editor.selbomb", {" 炸弹 {0}", " bomb {0}"}},
      {"editor.seldoor", {"门 {0} 颜色 {1} 冰 {2} 锁 {3}", "door {0} colour {1} ice {2} lock {3}"}},
      {"editor.locknone", {"无", "none"}},
      {"editor.lockright", {"右", "right"}},
      {"editor.lockleft", {"左", "left"}},
      {"editor.open", {" 开", " open"}},
      {"editor.solving", {"求解中…", "solving..."}},
      {"editor.solved1", {"1 步可解", "solvable in 1 move"}},
      {"editor.solved", {"{0} 步可解", "solvable in {0} moves"}},
      {"editor.unsolvable", {"无解", "unsolvable"}},
      {"editor.notproven", {"预算内未能证明（{0} 个状态）", "not proven within the budget ({0} states)"}},
      {"editor.unplayable", {"求解器无法运行：{0}", "the solver cannot play it: {0}"}},
      {"editor.stepof", {"  （第 {0}/{1} 步）", "  (step {0} of {1})"}},
      {"editor.new", {"新关卡；保存时写入 {0}", "a new level; saving writes {0}"}},
      {"editor.opened", {"已打开 {0}", "opened {0}"}},
      {"editor.unreadable", {"{0}；已改为打开空白关卡", "{0}; a blank level is open instead"}},
      {"editor.nobuild", {"游戏无法搭建这个关卡（原因见日志）", "the game cannot build this level (the log says why)"}},
      {"editor.offboard", {"（{0}, {1}）不在棋盘上", "({0}, {1}) is not on the board"}},
      {"editor.placed", {"已在（{1}, {2}）放置 {0}", "placed {0} at ({1}, {2})"}},
      {"editor.noroom", {"（{1}, {2}）放不下{0}", "no room for a {0} at ({1}, {2})"}},
      {"editor.cannotgo", {"{0} 不能移到（{1}, {2}）", "{0} cannot go to ({1}, {2})"}},
      {"editor.deleted", {"已删除 {0}", "deleted {0}"}},
      {"editor.saved", {"已保存 {0}", "saved {0}"}},
      {"editor.savefailed", {"保存失败：{0}", "{0}"}},
      {"editor.sizes", {"棋盘大小为 1 x 1 到 {0} x {1}", "boards run from 1 x 1 to {0} x {1}"}},
      {"editor.nosolution", {"还没有可演示的解法", "no solution to show yet"}},
      {"editor.leaveunsaved", {"改动还没保存：再按 Esc 不保存退出", "not saved: Escape again leaves without saving"}},
      {"editor.playing", {"试玩中；点“编辑器”返回", "playing; the Editor button comes back"}},
      // settings
      {"set.skipad", {"看广告跳过", "Watch an ad"}},
      {"set.colorblind", {"色盲标记", "Colour marks"}},
      // tips of controls that have nothing to do yet
      {"tip.firstmove", {"先移动一个方块", "Move a piece first"}},
      {"tip.livesfull", {"生命值已满", "Your lives are full"}},
      {"tip.locked", {"再过几关即可解锁", "Unlocks in a later level"}},
      // the home screen's dock
      {"home.rank", {"记录", "Record"}},
      {"home.share", {"分享", "Share"}},
      {"home.more", {"更多游戏", "More games"}},
      // the lives counter at five lives
      {"home.full", {"已满", "Full"}},
      // the error box when progress cannot be saved
      {"store.unsaved", {"游戏进度暂时无法保存", "Progress can't be saved now"}},
      // the back key's question on the home screen
      {"quit.ask", {"确定要退出游戏吗？", "Quit the game?"}},
      {"quit.yes", {"退出", "Quit"}},
      {"quit.no", {"取消", "Stay"}},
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

std::vector<std::string> GameTexts::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, row] : Table()) keys.push_back(key);
  return keys;
}

std::string GameTexts::In(std::string_view key, bool chinese) {
  const auto it = Table().find(key);
  if (it == Table().end()) return {};
  return chinese ? it->second.ZW() : it->second.EN();
}

std::string GameTexts::Get(std::string_view key) {
  const auto& own = Table();
  const auto it = own.find(key);
  if (it == own.end()) return GameLevelConfigVorn::Getlanguage(key);
  return GameLevelConfigVorn::CurrentLanguage() == kChinese ? it->second.ZW() : it->second.EN();
}

}  // namespace sg
