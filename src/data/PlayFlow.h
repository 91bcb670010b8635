#pragma once
// PlayFlow: the one seam between the game's rules and its flow. The rules (the board, the shapes,
// the player record and the store services) tell the flow what happened and ask it whether play
// is held; the flow (the level run, GameMgr and the screens, run/LevelFlow.cpp) decides what the
// player sees next. A rule names no dialog and no level run: a new rule that ends a level, or a
// new dialog that holds the board, changes this interface and the flow, never the other side.
//
// The sounds and the level screen's hints read the same answers. Everything runs on the main
// thread; Raise acts at once, inside the rule's own call.

#include "data/GameEnums.h"

namespace sg {

class LevelsEntity;
class ShapeEntity;

/// What happened, as the rules say it.
enum class PlayEvent {
  FirstTouch,             // the first press on the board: the level clock starts
  BoardBuilt,             // a board is laid out (`board`): a tutorial or a booster offer may open
  BoardCleared,           // only grey blocks are left: the clock stops and the level is won
  Won,                    // the win sequence has run its wait: the result follows
  BombWentOff,            // a bomb (`shape`) counted down to zero: a revive is offered
  BombBlast,              // a bomb explodes: the board shakes
  Lost,                   // the explosion is over, or there was nothing to blow up: the level is lost
  BoostersUsed,           // a booster was spent: the booster bar shows the counts left
  LivesChanged,           // lives or their countdown changed: the screens that show lives follow
  UnlimitedLivesChanged,  // an unlimited-lives period started or was checked: the lives labels follow
  LoginNeeded,            // the store says nobody is logged in: the login is asked for
  LoginAnswered,          // the store answered a login (in, cancelled or failed)
};

/// An event with what it concerns; the pointers are valid during the call only.
struct PlayNews {
  PlayEvent event;
  LevelsEntity* board = nullptr;
  ShapeEntity* shape = nullptr;
};

class PlayFlow {
 public:
  virtual ~PlayFlow() = default;

  /// The game's flow (the level run's and the screens', run/LevelFlow.cpp).
  static PlayFlow& Current();

  virtual void Raise(const PlayNews& news) = 0;
  void Raise(PlayEvent event) { Raise(PlayNews{event}); }

  /// Is play paused: no level running, its time spent, or a dialog over the board. The board
  /// reads no pointer then.
  virtual bool PlayPaused() const = 0;
  /// Whether a bomb's seconds stand still (the shop, the leave-cost, pause and revive dialogs).
  virtual bool BombsPaused() const = 0;
  /// A level is running whose clock has not started yet: the first touch starts it.
  virtual bool ClockWaiting() const = 0;
  /// The level is decided (won or lost).
  virtual bool RunOver() const = 0;
  /// Whether the level run is won, lost or still open (None also without a level run).
  virtual GameRunState RunState() const = 0;
  /// A level is running and its clock has started.
  virtual bool LevelInPlay() const = 0;
  /// The level run's board, or null when no level is built.
  virtual LevelsEntity* Board() const = 0;
  /// The booster armed on the level screen.
  virtual UseItemType ArmedBooster() const = 0;
};

}  // namespace sg
