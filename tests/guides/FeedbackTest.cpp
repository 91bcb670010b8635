// The small feedback components: vibration, self-removing effects, the language variant, the
// pulse and the dissolve-in, each on a headless scene.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "data/GameEnums.h"
#include "guides/DissolveIn.h"
#include "guides/EffectShanGuang.h"
#include "guides/GameObjectActiveAndHide.h"
#include "guides/ScaleAnim.h"
#include "platform/VibrationHelper.h"
#include "guides/XiChenQi.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "platform/headless/HeadlessHost.h"
#include "app/BootGame.h"
#include "run/GameMgr.h"

namespace sg {
namespace {

// Runs small visual and haptic components on a headless host, stepping a counted number of frames,
// 60 to the second, and reading the nodes, tweens, materials or log lines they leave. The base
// fixture owns the host, and derived fixtures build the nodes under test on its scene before the
// test body starts. Components act on their first frame, on activation or on a direct call, so the
// tests set fields first and step afterwards. The vibrator here writes each pulse's length into
// the test's own vector by reference.
class RecordingVibrator final : public Vibrator {
 public:
  explicit RecordingVibrator(std::vector<int>& calls) : calls_(calls) {}
  void Vibrate(int milliseconds, float) override { calls_.push_back(milliseconds); }

 private:
  std::vector<int>& calls_;
};

class Feedback : public ::testing::Test {
 protected:
  Feedback() {
    Log::SetEcho(false);
    // The log is shared by the whole program, so lines left by an earlier test are dropped before
    // this one reads any.
    Log::TakeLines();
  }
  Scene& GetScene() { return host_.GetScene(); }
  // Takes the lines of every level out of the log and returns those of one, so a second call sees
  // only what was logged since, and lines of other levels are gone.
  static std::vector<std::string> LinesOf(LogLine::Level level) {
    std::vector<std::string> out;
    for (const auto& line : Log::TakeLines())
      if (line.level == level) out.push_back(line.text);
    return out;
  }

  // A base member, so it is already built when the constructors of derived fixtures create nodes
  // on its scene.
  HeadlessHost host_;
};

TEST_F(Feedback, VibrateShortIsOneFortyMillisecondPulseAndStartAsksForThePermission) {
  std::vector<int> calls;
  GetScene().Services().SetVibrator(std::make_unique<RecordingVibrator>(calls));
  auto* helper = GetScene().CreateNode("VibrationHelper")->AddComponent<VibrationHelper>();
  // No frame has run yet, so the instance is set when the component is added and not by its Start.
  EXPECT_EQ(VibrationHelper::instance.get(), helper);

  host_.Frame();  // Start
  EXPECT_EQ(LinesOf(LogLine::Level::Info), std::vector<std::string>{"request permission android.permission.VIBRATE"});

  VibrationHelper::VibrateShort();
  helper->vibrateLongOption();
  // One entry after two calls: the long option adds no pulse of its own.
  EXPECT_EQ(calls, std::vector<int>{40});

  GetScene().Destroy(helper->GetNode());
  host_.Frame();
  EXPECT_EQ(VibrationHelper::instance.get(), nullptr);
  VibrationHelper::VibrateShort();  // still a static operation without the component
  EXPECT_EQ(calls.size(), 2u);
}

// A self-removing effect and its life in frames: 48 are 0.8 s, 180 are 3 s.
struct EffectCase {
  const char* name;
  std::function<void(Node*)> attach;
  int lifeFrames;
};

TEST_F(Feedback, SelfRemovingEffectsGoTheirTimeAfterEachActivation) {
  const std::vector<EffectCase> cases{
      {"EffectShanGuang", [](Node* n) { n->AddComponent<EffectShanGuang>(); }, 48},
      {"XiChenQi", [](Node* n) { n->AddComponent<XiChenQi>(); }, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = GetScene().CreateNode(c.name);
    // Made inactive before the effect is attached, so that attaching it does not count as the
    // activation.
    node->SetActive(false);
    c.attach(node);
    // Turns false once the node is destroyed, where a plain pointer would dangle.
    Ref<Node> ref = node;
    host_.Frames(c.lifeFrames + 10);
    ASSERT_TRUE(ref) << "an inactive effect waits for its activation";

    node->SetActive(true);
    // Brackets the end within two frames: with a life of 48 the node must still exist after 47 and
    // be gone after 49.
    host_.Frames(c.lifeFrames - 1);
    EXPECT_TRUE(ref);
    host_.Frames(2);
    EXPECT_FALSE(ref);
  }
}

// Boots the game for its language, then prepares a holder that stays inactive, so each test can
// set the variant's fields before the first activation.
class LanguageVariant : public Feedback {
 protected:
  LanguageVariant() {
    mgr_ = BootGame(GetScene()).mgr;
    host_.Frame();  // the boot chooses the language
    holder_ = GetScene().CreateNode("Title");
    holder_->SetActive(false);
    zw_ = holder_->CreateChild("zw");
    en_ = holder_->CreateChild("en");
    variant_ = holder_->AddComponent<GameObjectActiveAndHide>();
  }
  // The variant is chosen on activation, so a holder that is already active has to go off first
  // for the choice to be made again.
  void Reactivate() {
    holder_->SetActive(false);
    holder_->SetActive(true);
  }

  GameMgr* mgr_ = nullptr;
  Node* holder_ = nullptr;
  Node* zw_ = nullptr;
  Node* en_ = nullptr;
  GameObjectActiveAndHide* variant_ = nullptr;
};

TEST_F(LanguageVariant, ShowsTheVariantOfTheBootLanguageOnEveryActivation) {
  variant_->uiZw = zw_;
  variant_->uiEn = en_;
  ASSERT_EQ(mgr_->language, LanguageEnum::Zw);
  holder_->SetActive(true);
  EXPECT_TRUE(zw_->ActiveSelf());
  EXPECT_FALSE(en_->ActiveSelf());

  mgr_->language = LanguageEnum::En;
  EXPECT_TRUE(zw_->ActiveSelf()) << "nothing changes while it stays active";
  Reactivate();
  EXPECT_FALSE(zw_->ActiveSelf());
  EXPECT_TRUE(en_->ActiveSelf());

  mgr_->language = LanguageEnum::Zw;
  Reactivate();
  EXPECT_TRUE(zw_->ActiveSelf());
  EXPECT_FALSE(en_->ActiveSelf());
}

TEST_F(LanguageVariant, EitherVariantUnsetChangesNothing) {
  zw_->SetActive(false);  // the opposite of what the Chinese language would show
  en_->SetActive(true);
  for (int which = 0; which < 2; ++which) {
    // The first round sets only the Chinese node and the second only the English one; neither may
    // touch the child that is set.
    variant_->uiZw = which == 0 ? zw_ : nullptr;
    variant_->uiEn = which == 1 ? en_ : nullptr;
    Reactivate();
    EXPECT_FALSE(zw_->ActiveSelf());
    EXPECT_TRUE(en_->ActiveSelf());
  }
}

class Pulse : public Feedback {
 protected:
  Pulse() { anim_ = GetScene().CreateNode("TweenAnim")->AddComponent<ScaleAnim>(); }
  float Scale() const { return anim_->GetNode()->LocalScale().x; }
  ScaleAnim* anim_ = nullptr;
};

// One cycle lasts a second: 0.4 s up to 1.2, 0.1 s held, 0.4 s back to 1, 0.1 s held. The checks
// fall at frames 24, 30, 42, 54 and 72, the last being 0.2 s into the second rise.
TEST_F(Pulse, OneCycleGoesUpHoldsComesBackHoldsAndRepeats) {
  anim_->StartAnim();
  host_.Frames(24);  // 0.4 s
  EXPECT_FLOAT_EQ(Scale(), 1.2f);
  host_.Frames(6);
  EXPECT_FLOAT_EQ(Scale(), 1.2f) << "held";
  host_.Frames(12);
  EXPECT_GT(Scale(), 1.0f);
  EXPECT_LT(Scale(), 1.2f);
  host_.Frames(12);  // 0.9 s
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  host_.Frames(6 + 12);  // into the second cycle
  EXPECT_GT(Scale(), 1.0f);
  EXPECT_TRUE(anim_->mySequence.IsActive());
}

TEST_F(Pulse, StartingTwiceLeavesOnePulseAndStoppingMidwayRestoresScaleOne) {
  anim_->StartAnim();
  host_.Frames(10);
  // A copy of the handle still names the first sequence after the second start has replaced it in
  // the component.
  const Sequence first = anim_->mySequence;
  anim_->StartAnim();
  EXPECT_FALSE(first.IsActive());
  // A count of one shows that the first pulse was ended and does not run on beside the second,
  // where both would write the scale.
  EXPECT_EQ(GetScene().Tweens().Count(), 1u);

  host_.Frames(10);
  // Guards the check below: stopping at scale 1 would not show that StopAnim restores it.
  ASSERT_GT(Scale(), 1.0f);
  anim_->StopAnim();
  EXPECT_EQ(anim_->GetNode()->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(anim_->mySequence.IsActive());
  EXPECT_EQ(GetScene().Tweens().Count(), 0u);
  // Half a second more would reveal a leftover tween still moving the scale.
  host_.Frames(30);
  EXPECT_EQ(anim_->GetNode()->LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(Feedback, DissolveInGivesTheSpriteItsOwnMaterialAndTweensItIn) {
  RegisterArt(GetScene().Resources());
  Node* picture = GetScene().CreateNode("picture");
  picture->SetLocalPosition({2, 3, 0});
  auto* renderer = picture->AddComponent<SpriteRenderer>();
  auto* other = GetScene().CreateNode("other")->AddComponent<SpriteRenderer>();
  // This sprite holds the registered material itself, so a change made to the shared one would
  // show up here at the end.
  other->SetMaterial(*GetScene().Resources().LoadMaterial("Materi/DisSprite"));
  auto* dissolve = GetScene().CreateNode("effect")->AddComponent<DissolveIn>();
  dissolve->uSprite = picture;

  host_.Frame();
  ASSERT_EQ(dissolve->spriteRenderer.get(), renderer);
  // Kept as a reference, so the later reads follow the tween as it changes the sprite's material.
  const Material& m = renderer->GetMaterial();
  EXPECT_EQ(m.name, "Materi/DisSprite");
  EXPECT_EQ(m.GetInt("_Direction"), 3);
  EXPECT_EQ(picture->LocalPosition(), (Vec3{2, 3, -0.1f}));
  // Frame 12 in all, where the offset is still partway; 12 more bring it to 1, by 0.4 s.
  host_.Frames(11);
  EXPECT_GT(m.GetFloat("_DisappearOffset"), 0.f);
  EXPECT_LT(m.GetFloat("_DisappearOffset"), 1.f);
  host_.Frames(12);
  EXPECT_FLOAT_EQ(m.GetFloat("_DisappearOffset"), 1.f);
  EXPECT_EQ(other->GetMaterial().GetInt("_Direction"), 1) << "the registered material is copied, not shared";
  EXPECT_EQ(GetScene().Tweens().Count(), 0u) << "the tween is discarded when done";
}

TEST_F(Feedback, DissolveInWithoutSpriteOrMaterialLogsAndLeavesTheSpriteAlone) {
  auto* unset = GetScene().CreateNode("a")->AddComponent<DissolveIn>();
  Node* picture = GetScene().CreateNode("picture");
  picture->AddComponent<SpriteRenderer>();
  auto* noMaterial = GetScene().CreateNode("b")->AddComponent<DissolveIn>();
  noMaterial->uSprite = picture;  // no art registered: the material is missing

  host_.Frame();
  EXPECT_EQ(unset->spriteRenderer.get(), nullptr);
  // The whole list is compared, so each component logs exactly one error, in the order they were
  // created.
  EXPECT_EQ(LinesOf(LogLine::Level::Error),
            (std::vector<std::string>{"DissolveIn: no sprite to dissolve in", "DissolveIn: material Materi/DisSprite is missing"}));
  EXPECT_EQ(picture->LocalPosition().z, 0.f);
  EXPECT_EQ(GetScene().Tweens().Count(), 0u);
}

}  // namespace
}  // namespace sg
