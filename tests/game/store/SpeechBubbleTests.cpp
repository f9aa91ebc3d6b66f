// The speech bubble's texts and its one-way flip.
#include "StoreFixture.h"
#include "game/store/SpeechBubble.h"
#include "platform/services/DeviceInfo.h"

namespace {

class SpeechBubbleTest : public store_tests::StoreTest {
protected:
    // The background starts at y = 100 so that the flip test can see it move. The root is switched
    // off at the end, so a bubble that turns out active was switched on by Show.
    SpeechBubbleTest() {
        world().BeginBuild();
        engine::SceneObject& root = engine::CreateObject("Bubble");
        bubble = &root.AddComponent<SpeechBubble>();
        engine::SceneObject& background = engine::CreateObject("Background", &root.GetTransform());
        background.GetTransform().SetLocalPosition({0, 100, 0});
        bubble->imageRect = background;
        bubble->fruitNode = engine::CreateObject("Fruit", &root.GetTransform());
        bubble->theftNode = engine::CreateObject("Theft", &root.GetTransform());
        bubble->text = engine::CreateObject("Weight", &bubble->fruitNode->GetTransform())
                           .AddComponent<engine::TextMesh>();
        bubble->moneyText = engine::CreateObject("Demand", &bubble->theftNode->GetTransform())
                                .AddComponent<engine::TextMesh>();
        bubble->iconImage = engine::CreateObject("Icon", &bubble->fruitNode->GetTransform())
                                .AddComponent<engine::MeshRenderer>();
        // Gives each kind its own shade of blue, equal to its index, so the colour on the icon
        // tells which sprite was picked.
        for (int i = 0; i < kFruitTypeCount; ++i)
            bubble->iconSprites.push_back(
                engine::Material::Colored(engine::Color::FromRgb(0, 0, uint8_t(i))));
        root.SetActive(false);
        world().EndBuild();
    }
    void TearDown() override {
        engine::DeviceInfo::SetLanguageOverride("");
        StoreTest::TearDown();
    }
    SpeechBubble* bubble = nullptr;
};

TEST_F(SpeechBubbleTest, TheWeightIsWrittenInTheDevicesFormatAndUnit) {
    struct Case {
        const char* language;
        float weight;
        const char* text;
    };
    // The cases cover one, two and no decimals; trailing zeros are dropped, and the number is the
    // same in either unit.
    const Case cases[] = {{"English", 2.5f, "2.5lb"},
                          {"German", 2.5f, "2,5kg"},
                          {"Japanese", 1.25f, "1.25kg"},
                          {"English", 3, "3lb"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::DeviceInfo::SetLanguageOverride(c.language));
        bubble->Show(FruitType::Kiwi, c.weight, false);
        EXPECT_EQ(bubble->text->text, c.text);
    }
    EXPECT_TRUE(bubble->GetSceneObject().ActiveSelf());
    // Kiwi has index 1, so its icon must carry the second sprite's colour.
    EXPECT_EQ(bubble->iconImage->material.color, bubble->iconSprites[1].color);
    bubble->Hide();
    EXPECT_FALSE(bubble->GetSceneObject().ActiveSelf());
}

TEST_F(SpeechBubbleTest, TheDemandShowsWholeAmountsWithoutCents) {
    // This overload takes an amount of money instead of a kind and a weight, and swaps the fruit
    // part for the theft part. Cents appear only when there are some: 12.0 is written "12", but
    // 7.5 becomes "7.50".
    bubble->Show(12.0, false);
    EXPECT_EQ(bubble->moneyText->text, "12");
    EXPECT_FALSE(bubble->fruitNode->ActiveSelf());
    EXPECT_TRUE(bubble->theftNode->ActiveSelf());
    bubble->Show(7.5, false);
    EXPECT_EQ(bubble->moneyText->text, "7.50");
}

TEST_F(SpeechBubbleTest, ABubbleShownDownsideStaysFlipped) {
    bubble->Show(5.0, false);
    store_tests::ExpectNear(bubble->imageRect->GetTransform().LocalScale(), {1, 1, 1});
    // The flip mirrors the background in y and moves it from 100 to 120.
    bubble->Show(5.0, true);
    store_tests::ExpectNear(bubble->imageRect->GetTransform().LocalScale(), {1, -1, 1});
    store_tests::ExpectNear(bubble->imageRect->GetTransform().LocalPosition(), {0, 120, 0});
    // Passing false does not undo the flip: both the mirrored scale and the moved position stay,
    // and the background is not shifted a second time.
    bubble->Show(5.0, false);
    store_tests::ExpectNear(bubble->imageRect->GetTransform().LocalScale(), {1, -1, 1});
    store_tests::ExpectNear(bubble->imageRect->GetTransform().LocalPosition(), {0, 120, 0});
}

} // namespace
