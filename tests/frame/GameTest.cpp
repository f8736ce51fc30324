/*
 * Runs the popup show and hide of Game in a small scene built in code, and checks scale, mask and
 * callback as time is stepped. SetUp registers the scene builder, loads the scene and steps one
 * frame, so the references Game looks up by name are there before a test begins. Showing switches
 * panel and mask on at once and scales the panel up; hiding calls back first and then switches
 * both off.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "frame/Game.h"

namespace {

class GamePopups : public ::testing::Test {
protected:
    engine::Engine e;
    engine::Ref<Game> game;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> mask;

    void SetUp() override {
        engine::Preferences::Install(nullptr);
        engine::LogSink::Get().Clear();
        e.RegisterSceneBuilder("Main", [this](engine::Scene&) {
            engine::GameObject* canvas = e.CreateObject("Canvas");
            game = canvas->AddComponent<Game>();
            engine::GameObject* holder = e.CreateObject("Panels", canvas->transform());
            // Inactive and one level below the canvas, so a lookup that skips inactive objects or
            // looks only at direct children would miss it.
            e.CreateObject("endVideo", holder->transform())->SetActive(false);
            e.CreateObject("TimeAD_Panel", holder->transform());
            mask = e.CreateObject("Mask", canvas->transform());
            mask->SetActive(false);
            panel = e.CreateObject("Panel", canvas->transform());
            panel->SetActive(false);
            return true;
        });
        ASSERT_NE(e.LoadSceneNow("Main"), nullptr);
        e.Step(1.0f / 60);
    }
};

TEST_F(GamePopups, FindsItsPanelsByNameIncludingInactiveOnes) {
    ASSERT_TRUE(game->endVideo);
    EXPECT_EQ(game->endVideo->name(), "endVideo");
    ASSERT_TRUE(game->TimeAD_Panel);
    EXPECT_EQ(game->darkMask02.Get(), mask.Get());
}

TEST_F(GamePopups, ShowPopsInOverTheMask) {
    game->ShowHideObj(panel.Get(), true, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(mask->activeSelf());
    // Checked before any frame has passed: the panel is active already but starts from scale zero.
    EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{0, 0, 0}));
    e.StepSeconds(0.35f);
    EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(GamePopups, HideCallsBackBeforeThePanelAndMaskGoOff) {
    game->ShowHideObj(panel.Get(), true, nullptr);
    e.StepSeconds(0.35f);
    int calls = 0;
    bool upDuringCallback = false;
    game->ShowHideObj(panel.Get(), false, [&] {
        ++calls;
        upDuringCallback = panel->activeSelf() && mask->activeSelf();
    });
    // The callback is due between 0.25 s and 0.35 s after the hide begins, so these two steps
    // enclose it.
    e.StepSeconds(0.25f);
    EXPECT_EQ(calls, 0);
    e.StepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(upDuringCallback);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(mask->activeSelf());
}

TEST_F(GamePopups, ShowingAgainDropsTheRunningHide) {
    game->ShowHideObj(panel.Get(), true, nullptr);
    e.StepSeconds(0.35f);
    int calls = 0;
    const double t0 = engine::Time::timeAsDouble();
    game->ShowHideObj(panel.Get(), false, [&] { ++calls; });
    // The hide is broken off after 0.1 s. The loop below runs to 0.4 s from its start, past the
    // time at which it would have finished and switched the panel off.
    e.StepSeconds(0.1f);
    game->ShowHideObj(panel.Get(), true, nullptr);
    while (engine::Time::timeAsDouble() - t0 < 0.4) e.Step(1.0f / 60);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_EQ(calls, 0) << "finishHide of a dropped hide never runs";
    e.StepSeconds(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(GamePopups, NoPanelLogsAndDoesNothing) {
    game->ShowHideObj(nullptr, true, nullptr);
    EXPECT_TRUE(engine::LogSink::Get().Contains("ShowHideObj: no panel", engine::LogLevel::Warning));
    EXPECT_FALSE(mask->activeSelf());
}

}  // namespace
