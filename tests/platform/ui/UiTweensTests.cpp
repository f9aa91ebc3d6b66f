// Interface tweens on the engine clock: fades, slides, fills and colours, with loops and kills by target.
#include "UiTestScene.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"

namespace {

namespace tween = engine::tween;
using engine::Color;
using engine::Vector2;

// Steps interface tweens on the world clock and compares the values they leave, both part way and
// at the end. The fixture builds one canvas with a 200 by 200 image, and the image and its
// rectangle are components of the same object. Tests start tweens on these, advance time with
// Seconds, then read the properties or the tween handles back.
class UiTweensTest : public ui_tests::UiScene {
protected:
    void SetUp() override {
        // The base set-up resets the world, so it has to run before the canvas and image are
        // created in it.
        UiScene::SetUp();
        canvas = &MakeCanvas();
        image = &MakeImage(*canvas, "Side Button", {-400, 0}, {200, 200}, Color::FromRgb(10, 20, 30));
        rect = image->GetComponent<engine::UiRect>();
    }
    static void Seconds(float s) { engine::World::Get().StepSeconds(s); }

    engine::Canvas* canvas = nullptr;
    engine::Image* image = nullptr;
    engine::UiRect* rect = nullptr;
};

TEST_F(UiTweensTest, GroupFadeReachesItsEndThenCallsBack) {
    auto& group = image->GetSceneObject().AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    bool shown = false;
    tween::Fade(group, 1, 0.25f).SetEase(engine::Ease::Linear).OnComplete([&] { shown = true; });
    Seconds(0.125f);
    // Half of the 0.25 s fade at a linear ease gives 0.5; the tolerance admits a clock reading up
    // to 0.0125 s off.
    EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
    EXPECT_FALSE(shown);
    // The total is now 0.275 s, past the end of the fade, so the value must be exactly 1 and the
    // callback must have run.
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_TRUE(shown);
}

TEST_F(UiTweensTest, SlidesSizesFillsAndColoursEndWhereAsked) {
    auto& label = rect->GetSceneObject().AddComponent<engine::Label>();
    label.color = Color::FromHex("#F7B500");
    image->fillMethod = engine::FillMethod::Radial360;
    image->fillAmount = 0;

    tween::AnchorPositionX(*rect, -400 - 500, 0.5f);
    tween::AnchorPositionY(*rect, 300, 0.5f);
    tween::SizeDelta(*rect, {300, 120}, 0.5f);
    tween::FillAmount(*image, 0.75f, 0.5f);
    tween::ColorTo(*image, Color::Red(), 0.5f);
    tween::Fade(label, 0, 0.5f);
    Seconds(0.55f);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{-900, 300}));
    // The screen is 1080 wide and the element is anchored at the centre, so x = -900 lands at
    // -360, beyond the left edge.
    EXPECT_NEAR(rect->ScreenPosition().x, 540 - 900, 0.01f);
    EXPECT_EQ(rect->sizeDelta, (Vector2{300, 120}));
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    EXPECT_EQ(image->color, Color::Red());
    EXPECT_FLOAT_EQ(label.color.a, 0);
    EXPECT_FLOAT_EQ(label.color.r, Color::FromHex("#F7B500").r) << "a fade leaves the colour alone";

    tween::AnchorPosition(*rect, {0, 0}, 0.5f).SetEase(engine::Ease::OutBack);
    // OutBack runs past its target before coming back, so the exact comparison below checks the
    // settled value.
    Seconds(0.55f);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(UiTweensTest, RedFlashYoyoEndsTransparent) {
    image->color = Color::Red().WithAlpha(0);
    int halves = 0;
    tween::Fade(*image, 0.4f, 0.25f).SetLoops(6, engine::LoopType::Yoyo).OnStepComplete([&] { ++halves; });
    // Each half lasts 0.25 s, so at 0.76 s the third, rising half has just ended and alpha is
    // still close to its peak.
    Seconds(0.25f * 3 + 0.01f);
    EXPECT_NEAR(image->color.a, 0.4f, 0.02f);
    Seconds(0.25f * 3);
    EXPECT_EQ(halves, 6);
    EXPECT_NEAR(image->color.a, 0, 1e-4f);
}

TEST_F(UiTweensTest, KillingTheObjectStopsItsSlideAndPulseTogether) {
    auto& object = rect->GetSceneObject();
    auto slide = tween::AnchorPositionX(*rect, 100, 1);
    auto pulse = tween::Scale(object.GetTransform(), 1.05f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
    auto fade = tween::Fade(*image, 0, 1);
    Seconds(0.2f);
    // The slide moves the rectangle and the pulse moves the transform, and both count under the
    // object; the fade is held by the image.
    EXPECT_EQ(tween::Kill(object), 2);
    EXPECT_FALSE(slide.IsActive());
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_TRUE(fade.IsActive()) << "the image's own tweens belong to the image";
    float x = rect->AnchoredPosition().x;
    Seconds(0.5f);
    EXPECT_EQ(rect->AnchoredPosition().x, x);
}

TEST_F(UiTweensTest, TweensDieWithWhatTheyMove) {
    auto slide = tween::AnchorPositionX(*rect, 100, 1);
    auto fill = tween::FillAmount(*image, 0, 1);
    // The rectangle goes, its object stays: the slide stops touching it.
    engine::Destroy(*rect);
    // Both tweens last a full second, so a fill that is inactive at 0.5 s stopped because the
    // image went, not because it ran out.
    engine::Destroy(*image);
    Seconds(0.5f);
    EXPECT_FALSE(fill.IsActive());
    Seconds(0.6f);
    EXPECT_FALSE(slide.IsActive());
}

} // namespace
