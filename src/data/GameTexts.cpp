/*
 * Answers label lookups from a constant table of Chinese and English pairs, built once on the
 * first call and shared by each function here. A current-language lookup searches this table first
 * and passes a miss on to the localised table, while the fixed-language lookup, the membership
 * test and the key list look at this table alone. The language is asked for at the moment of the
 * lookup and nothing is cached, so a string already handed out keeps its old language until its
 * owner asks again. Texts leave as stored, with placeholders such as {0} still in them.
 */
#include "data/GameTexts.h"

#include <map>

#include "data/GameLevelConfigVorn.h"
#include "data/LanguageTxt.h"

namespace sg {
namespace {

// The one language value that selects the Chinese column; any other, such as 0 or 2, gives
// English. GameLevelConfigVorn::Getlanguage documents the same rule for its own rows, and the two
// must stay in step, or one screen could mix languages.
constexpr int kChinese = 1;

// Hands out one map by reference, so iterators from separate calls can be compared with each
// other, as Has and In do. The std::less<> comparator is what lets find take a string_view
// directly; with the default comparator each lookup would need a std::string built from the key
// first.
const std::map<std::string, LanguageTxt, std::less<>>& Table() {
  // A function-local static is built when control first gets here, so a lookup made during another
  // file's static initialisation still finds a full table. Each row is key, Chinese, English: both
  // texts are plain strings, so swapped columns would compile unnoticed. Keys must be unique,
  // because a map keeps just one row of a repeated key and reports nothing. Placeholders are
  // numbered since their order differs by language: editor.placed has {1}, {2}, {0} in Chinese but
  // {0}, {1}, {2} in English, so values must be matched by number and not by position.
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
      {"editor.unreadable", {"{0}；已改为打开空白关卡，保存时不会覆盖该文件", "{0}; a blank level is open instead, and Save keeps that file"}},
      {"editor.nobuild", {"游戏无法搭建这个关卡（原因见日志）", "the game cannot build this level (the log says why)"}},
      {"editor.offboard", {"（{0}, {1}）不在棋盘上", "({0}, {1}) is not on the board"}},
      {"editor.placed", {"已在（{1}, {2}）放置 {0}", "placed {0} at ({1}, {2})"}},
      {"editor.noroom", {"（{1}, {2}）放不下{0}", "no room for a {0} at ({1}, {2})"}},
      {"editor.cannotgo", {"{0} 不能移到（{1}, {2}）", "{0} cannot go to ({1}, {2})"}},
      {"editor.deleted", {"已删除 {0}", "deleted {0}"}},
      {"editor.saved", {"已保存 {0}", "saved {0}"}},
      {"editor.savefailed", {"保存失败：{0}", "{0}"}},
      {"editor.savedbeside", {"{0} 不是编辑器读入的文件，已保留；关卡另存为 {1}", "{0} is not the file the editor read, so it is kept; saved {1}"}},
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
      {"tip.stopahead", {"先通过前面的关卡", "Win the levels before it first"}},
      // the tutorial cards
      {"guide.tiles.title", {"彩色地砖", "Coloured tiles"}},
      {"guide.tiles.text", {"彩色地砖只让同色的方块通过。", "A coloured tile lets only pieces of its own colour across."}},
      {"guide.clock.title", {"时钟", "The clock"}},
      {"guide.clock.text", {"时间不够时，点一下时钟，多加20秒。", "Running out of time? Tap the clock for 20 more seconds."}},
      {"guide.hammer.title", {"锤子", "The hammer"}},
      {"guide.hammer.text", {"点锤子，再点一个方块：敲碎它，或敲掉困住它的一层。",
                             "Tap the hammer, then a piece: it breaks the piece, or knocks off one thing holding it."}},
      {"guide.arrows.title", {"箭头", "Arrows"}},
      {"guide.arrows.text", {"带箭头的方块只能沿箭头方向滑动。", "A piece with arrows slides only the way they point."}},
      {"guide.hairdryer.title", {"吹风机", "The hairdryer"}},
      {"guide.hairdryer.text", {"点吹风机，再点一个方块：这种颜色的方块全部被吹走。",
                                "Tap the hairdryer, then a piece: every piece of that colour blows away."}},
      {"guide.ice.title", {"冰块", "Ice"}},
      {"guide.ice.text", {"冰冻的方块不能移动。每离开一个方块，冰就融化一层。",
                          "An iced piece can't move. Each piece that leaves melts the ice by one."}},
      {"guide.locks.title", {"锁和钥匙", "Locks and keys"}},
      {"guide.locks.text", {"上锁的方块不能移动。每离开一个带钥匙的方块，所有的锁都打开一层。",
                            "A locked piece can't move. Each key piece that leaves opens every lock by one."}},
      {"guide.ropes.title", {"绳子和剪刀", "Ropes and scissors"}},
      {"guide.ropes.text", {"被绳子捆住的方块不能移动。剪刀离开时，剪断同色的绳子。",
                            "A tied piece can't move. Scissors that leave cut every rope of their colour."}},
      {"guide.glue.title", {"粘在一起", "Glued pieces"}},
      {"guide.glue.text", {"粘住的方块一起移动，每块从自己颜色的门离开。",
                           "Glued pieces move as one, and each leaves by a door of its own colour."}},
      {"guide.stars.title", {"星星", "Stars"}},
      {"guide.stars.text", {"带星星的方块只能从星星门离开。", "A star piece leaves only through a star door."}},
      {"guide.bombs.title", {"炸弹", "Bombs"}},
      {"guide.bombs.text", {"你一移动，炸弹就开始倒计时。在归零前把它送出去！",
                            "A bomb counts down from your first move. Get it out before it reaches 0!"}},
      {"guide.inside.title", {"藏在里面", "A piece inside"}},
      {"guide.inside.text", {"有的方块里藏着另一个。外面的离开后，里面的方块留在原地。",
                             "Some pieces hide another inside. When the outer one leaves, the inner one stays in its place."}},
      {"guide.switch.title", {"机关门", "Switching doors"}},
      {"guide.switch.text", {"每离开一个方块，机关门就打开或关上一次。",
                             "Each piece that leaves opens or shuts every switching door."}},
      {"guide.frozendoor.title", {"冰冻的门", "Frozen doors"}},
      {"guide.frozendoor.text", {"冰冻的门是关着的。每离开一个方块，门上的冰就融化一层。",
                                 "A frozen door stays shut. Each piece that leaves melts its ice by one."}},
      {"guide.doorlock.title", {"会跳的门锁", "Moving door locks"}},
      {"guide.doorlock.text", {"锁住的门不让方块出去。每离开一个方块，锁就跳到下一扇门。",
                               "A locked door lets nothing out. Each piece that leaves moves the lock on to the next door."}},
      {"guide.crates.title", {"木箱", "Crates"}},
      {"guide.crates.text", {"木箱下面盖着方块。每离开一个方块，数字就减一；减到零，木箱打开。",
                             "A crate hides a piece. Each piece that leaves lowers its number by one; at zero it opens."}},
      {"guide.stones.title", {"石头", "Stones"}},
      {"guide.stones.text", {"石头挡住去路，永远不会动：从旁边绕过去。", "Stones block the way and never move: slide around them."}},
      {"guide.item.title", {"新道具！", "A new booster!"}},
      {"guide.item.clock", {"送你2个时钟。需要时间时，点下面栏里的时钟。",
                            "Here are 2 clocks. When you need time, tap the clock in the bar below."}},
      {"guide.item.hammer", {"送你2把锤子。点“试试看”，再点一个方块。", "Here are 2 hammers. Press Try it, then tap a piece."}},
      {"guide.item.hairdryer", {"送你2个吹风机。点“试试看”，再点一个方块。",
                                "Here are 2 hairdryers. Press Try it, then tap a piece."}},
      {"guide.try", {"试试看", "Try it"}},
      // the desktop stand-in share sheet and the other-games list
      {"share.title", {"分享给好友", "SHARE WITH FRIENDS"}},
      {"share.note", {"代替手机分享面板的演示画面", "A stand-in for the phone's share sheet"}},
      {"share.text", {"我在玩滑门方块，来和我比一比吧！", "I'm playing Slidegate. Come and try to beat me!"}},
      {"share.send", {"发送", "Send"}},
      {"more.title", {"更多游戏", "MORE GAMES"}},
      {"more.note", {"游戏商店会在这里列出我们的其他游戏", "The store lists our other games here"}},
      {"more.this", {"滑门方块", "Slidegate"}},
      {"more.playing", {"正在玩", "Playing now"}},
      {"more.next", {"新游戏", "A new game"}},
      {"more.soon", {"即将推出", "Coming soon"}},
      // the home screen's title
      {"home.title", {"滑门方块", "SLIDEGATE"}},
      // the hint
      {"hint.name", {"提示", "Hint"}},
      {"hint.wait", {"等方块停稳再试", "Let the pieces settle first"}},
      {"hint.lost", {"这一局已经赢不了了，重新开始吧", "This board can't be won any more: restart the level"}},
      {"hint.none", {"一时想不出，换一步试试", "No hint found in time: try another move"}},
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
      // what the drag hint's hand shows, in words
      {"goal.drag", {"把方块拖到同色的门，让它出去", "Drag each piece out through the door of its colour"}},
      // the level's top band while a booster is armed
      {"booster.hammer", {"点一个方块，用锤子敲它", "Tap a piece to hit it with the hammer"}},
      {"booster.hairdryer", {"点一个方块：吹走同色方块", "Tap a piece: every piece of its colour blows away"}},
      // what ended the run, on the revive offer
      {"revive.time", {"时间到！", "Time's up!"}},
      {"revive.bomb", {"炸弹爆炸了！", "Boom!"}},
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
      {"login.failed", {"登录失败,请重试", "Login failed, please try again"}},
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

// Exact, case-sensitive match against this table alone. False does not mean that Get has no text:
// a key held only by the localised table is false here and still gets its text there.
bool GameTexts::Has(std::string_view key) { return Table().find(key) != Table().end(); }

// The order comes from the map, which sorts by key, and not from the order the rows are written
// in: editor.select is the first row above, yet the list starts with booster.hairdryer, ahead of
// booster.hammer because 'i' sorts before 'm'.
std::vector<std::string> GameTexts::Keys() {
  std::vector<std::string> keys;
  // Copies each key, so the caller owns the list and may sort or change it without touching the
  // table. The row's texts are not needed here.
  for (const auto& [key, row] : Table()) keys.push_back(key);
  return keys;
}

// Takes the language from the flag and never asks for the current one, so both texts of a label
// can be read side by side without switching the game's language. Unlike Get, it has no fallback:
// a key that only the localised table holds gives an empty string.
std::string GameTexts::In(std::string_view key, bool chinese) {
  const auto it = Table().find(key);
  // The end iterator must not be dereferenced, so a miss has to leave before the row is read. The
  // empty result is the only sign of an unknown key; Has tells such a miss apart from a row whose
  // text is empty.
  if (it == Table().end()) return {};
  // ZW and EN return references into the table, and the by-value return type turns the chosen one
  // into a copy that the caller may edit, for instance to fill in placeholders, without changing
  // the stored row.
  return chinese ? it->second.ZW() : it->second.EN();
}

// The usual way to fetch a label: it takes the key alone and works out both the table and the
// language. For shop.title, found here, language 1 gives "商店" and language 2 gives "SHOP".
std::string GameTexts::Get(std::string_view key) {
  const auto& own = Table();
  const auto it = own.find(key);
  // This table is searched first, so a key present in both tables is answered from here and the
  // localised row is never reached. On a miss the other table picks the language itself and gives
  // an empty string for a key it does not know either, so a mistyped key shows as a blank label
  // and not as an error.
  if (it == own.end()) return GameLevelConfigVorn::Getlanguage(key);
  // Asked on each hit and not remembered, so a language change takes effect from the next call.
  // The value comes from the installed language source, or from SetLanguage's value until there is
  // one, which starts as Chinese.
  return GameLevelConfigVorn::CurrentLanguage() == kChinese ? it->second.ZW() : it->second.EN();
}

}  // namespace sg
