/*
 * Steps the loading screen's hop animation and checks the holder's height, its scale and which of
 * three figures is visible. The holder is built switched off, so the component is enabled for the
 * first time only after its figure list is filled; each test starts the hop by switching the
 * holder on. One hop is a squash, a rise and a fall, and then the next figure takes over.
 */
#include "frame/LoadingAnim.h"

#include <gtest/gtest.h>

#include "engine/data/Preferences.h"

using namespace engine;

namespace {

class LoadingAnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::Install(nullptr);
        holder = e.CreateObject("Hopper");
        holder->SetActive(false);
        // The rest height: one unit of rise should bring the holder to -1 and the fall back to -2.
        holder->transform()->SetLocalPosition({0, -2, 0});
        for (int i = 0; i < 3; ++i) figures.push_back(e.CreateObject("ren" + std::to_string(i), holder->transform()));
        anim = holder->AddComponent<LoadingAnim>();
        for (auto* f : figures) anim->ren.emplace_back(f);
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto* f : figures) out.push_back(f->activeSelf());
        return out;
    }

    Engine e;
    GameObject* holder = nullptr;
    std::vector<GameObject*> figures;
    LoadingAnim* anim = nullptr;
};

TEST_F(LoadingAnimTest, HopsAndHandsOverToTheNextFigureWrappingAtTheEnd) {
    // Starting at the last figure makes a single hop enough to test the wrap from 2 to 0.
    anim->nowIndex = 2;
    holder->SetActive(true);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    e.StepSeconds(0.6f);
    // Risen one unit above the rest height after the squash and the rise.
    EXPECT_NEAR(holder->transform()->localPosition().y, -1.0f, 0.05f);
    e.StepSeconds(0.35f);
    EXPECT_NEAR(holder->transform()->localPosition().y, -2.0f, 0.05f);
    EXPECT_EQ(anim->nowIndex, 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(LoadingAnimTest, DisableStopsTheTweensAndRestoresScale) {
    holder->SetActive(true);
    e.StepSeconds(0.3f);
    // The scale must be off 1 here, or the restore on disabling would prove nothing.
    EXPECT_NE(holder->transform()->localScale().x, 1.0f);
    holder->SetActive(false);
    EXPECT_EQ(holder->transform()->localScale(), (Vector3{1, 1, 1}));
    // Disabling restores the scale but is not expected to restore the height, so the position is
    // only compared with itself. The next enable puts it back to -2.
    Vector3 before = holder->transform()->localPosition();
    e.StepSeconds(1.0f);
    EXPECT_EQ(holder->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(holder->transform()->localPosition(), before);
    // Shown again: back at the rest height with the current figure.
    holder->SetActive(true);
    EXPECT_FLOAT_EQ(holder->transform()->localPosition().y, -2.0f);
}

TEST_F(LoadingAnimTest, HideAllSwitchesEveryFigureOff) {
    holder->SetActive(true);
    anim->HideAll();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

}  // namespace
