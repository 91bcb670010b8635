// The synthesised sounds and what the game plays when: effects and music follow their switches
// at once, nothing sounds in the background, and a board's moments each play their effect.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "guides/GameSound.h"
#include "guides/SoundBank.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "board/LevelsEntity.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/headless/HeadlessHost.h"
#include "progress/GameConfig.h"
#include "app/BootGame.h"
#include "run/GameMgr.h"
#include "run/MapMgr.h"
#include "platform/DrawStyle.h"
#include "support/SmallLevel.h"

namespace sg::testing {
namespace {

TEST(SoundBank, EverySoundIsShortAudibleBoundedAndStartsAndEndsInSilence) {
  const auto sounds = sound::Synthesise();
  for (const std::string_view id :
       {sound::kPick, sound::kBump, sound::kRefuse, sound::kDepart, sound::kWin, sound::kLose, sound::kButton, sound::kMusic}) {
    SCOPED_TRACE(std::string(id));
    const auto it = sounds.find(id);
    ASSERT_NE(it, sounds.end());
    const AudioOut::Samples& s = it->second;
    const double seconds = static_cast<double>(s.size()) / AudioOut::kSampleRate;
    if (id == sound::kMusic)
      EXPECT_NEAR(seconds, 8.0, 0.01);
    else
      EXPECT_LT(seconds, 1.0) << "an effect is short";
    float peak = 0;
    for (const float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.f);
    // No click at either end, so effects overlap cleanly and the music loops without a seam.
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(std::abs(s.back()), 0.01f);
  }
  EXPECT_EQ(sounds.size(), 8u);
}

/// A whole game booted headless on an output that is heard, counting what it is asked to play.
class Sound : public ::testing::Test {
 protected:
  Sound() {
    Log::SetEcho(false);
    Scene& scene = host_.GetScene();
    scene.Resources().SetRoot(SLIDEGATE_TEST_DATA "/no-levels-here");
    scene.Resources().SetTextOverride("Config/level12", SmallLevel(12, 60));
    auto audio = std::make_unique<RecordingAudio>(true);
    audio_ = audio.get();
    scene.Services().SetAudio(std::move(audio));
    Prefs& prefs = scene.Services().GetPrefs();
    prefs.SetInt("tap_gamelevel", 12);
    prefs.SetInt("tap_guideID", 17);  // past the tutorials: level 12 opens none
    prefs.SetInt("tap_firstgame", 1);
    prefs.SetInt("tap_levelHP", 5);
    prefs.SetInt("tap_UserAgreeYingSi", 1);
  }
  void Boot() {
    objects_ = BootGame(host_.GetScene());
    host_.Frames(2);
  }
  int Plays(std::string_view id) { return audio_->plays[std::string(id)]; }
  Prefs& Store() { return host_.GetScene().Services().GetPrefs(); }

  HeadlessHost host_;
  GameObjects objects_;
  RecordingAudio* audio_ = nullptr;
};

TEST_F(Sound, MusicAndEffectsFollowTheirSwitchesAtOnceAndHoldInTheBackground) {
  Boot();
  EXPECT_EQ(audio_->loaded.size(), 8u) << "an audible output gets every sound";
  EXPECT_EQ(audio_->music, "music");
  // The settings window's switches: music off stops it, a second press starts it again.
  GameSound::Play(sound::kWin);
  EXPECT_EQ(Plays(sound::kWin), 1);
  Store().SetInt("tap_openaudiobackground", 1);
  Store().SetInt("tap_openaudioeffect", 7);  // damaged: off
  GameSound::ApplySwitches();
  EXPECT_EQ(audio_->music, "");
  GameSound::Play(sound::kWin);
  EXPECT_EQ(Plays(sound::kWin), 1) << "effects off";
  Store().SetInt("tap_openaudiobackground", 0);
  Store().SetInt("tap_openaudioeffect", 0);
  GameSound::ApplySwitches();
  EXPECT_EQ(audio_->music, "music");

  host_.GetScene().Services().App().NotifyPause(true);
  host_.Frame();
  EXPECT_TRUE(audio_->paused);
  host_.GetScene().Services().App().NotifyPause(false);
  host_.Frame();
  EXPECT_FALSE(audio_->paused);
}

TEST_F(Sound, ButtonsPickingADepartureAndTheResultEachSound) {
  Boot();
  const int before = Plays(sound::kButton);
  Node* start = objects_.mgr->uiInitPanel->FindDeep("btnStartLevel");
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(host_.TapButton(*start->GetComponent<Button>()));
  EXPECT_EQ(Plays(sound::kButton), before + 1);
  ASSERT_NE(objects_.map->Board(), nullptr);

  // The level's one piece at (1, 1) leaves by its door above: a press picks it up, a drag up
  // takes it out.
  host_.PressWorld({1, 1});
  host_.Frame();
  host_.Frame();
  EXPECT_EQ(Plays(sound::kPick), 1);
  host_.DragWorld({1, 4}, 20);
  host_.Release();
  host_.RunSeconds(0.2);
  EXPECT_EQ(Plays(sound::kDepart), 1) << "once per piece";
  host_.RunSeconds(1.5);
  EXPECT_EQ(objects_.map->gameRunState, GameRunState::Win);
  EXPECT_EQ(Plays(sound::kWin), 1);
  EXPECT_EQ(Plays(sound::kLose), 0);
}

TEST_F(Sound, APieceDraggedIntoTheWallBumpsOnceAndOneHeldStillDoesNot) {
  Boot();
  Node* start = objects_.mgr->uiInitPanel->FindDeep("btnStartLevel");
  ASSERT_TRUE(host_.TapButton(*start->GetComponent<Button>()));
  host_.PressWorld({1, 1});
  host_.Frames(10);
  EXPECT_EQ(Plays(sound::kBump), 0) << "held still: no bump";
  // Down into the wall under the board: it moves two frames, then stops against it.
  host_.DragWorld({1, -3}, 10);
  host_.Frames(20);
  EXPECT_EQ(Plays(sound::kBump), 1);
  host_.Release();
  host_.Frame();
  EXPECT_EQ(Plays(sound::kDepart), 0);
}

TEST_F(Sound, AnIcedPieceAnswersADragWithAShortShakeAndItsSoundAndStaysPut) {
  std::string level = SmallLevel(12, 60);
  level.insert(level.find(R"("ShapeID": 1)"), R"("Freeze": 2, )");
  host_.GetScene().Resources().SetTextOverride("Config/level12", level);
  Boot();
  Node* start = objects_.mgr->uiInitPanel->FindDeep("btnStartLevel");
  ASSERT_TRUE(host_.TapButton(*start->GetComponent<Button>()));
  const Ref<Node> piece = objects_.map->Board()->cShapeObject.front();
  ASSERT_TRUE(piece);
  host_.PressWorld({1, 1});
  host_.Frame();
  host_.DragWorld({1, 4}, 6);
  EXPECT_EQ(Plays(sound::kRefuse), 1);
  EXPECT_EQ(Plays(sound::kPick), 0) << "nothing was picked up";
  EXPECT_NE(DrawStyle::ShiftOf(*piece).x, 0.f) << "drawn shaking";
  EXPECT_EQ(piece->Position().xy(), (Vec2{1, 1}));
  host_.Release();
  host_.RunSeconds(0.5);
  EXPECT_EQ(DrawStyle::ShiftOf(*piece).x, 0.f) << "back at rest";
  EXPECT_EQ(piece->Position().xy(), (Vec2{1, 1}));
}

}  // namespace
}  // namespace sg::testing
