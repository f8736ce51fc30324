/*
 * Drives a scrolling row of entries by refresh, drag, click and frame steps. Each entry has a
 * value v, and the curves turn v into position, scale and alpha. Drags shift the values at once,
 * while the end of a drag or a click sets off a snap that runs over later frames and reports
 * through MoveEnd. The tests compare values before and after these calls, so Build brings the row
 * to rest first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "frame/UI_Control_ScrollFlow.h"
#include "frame/UI_Control_ScrollFlow_Item.h"

using namespace engine;

namespace {

class UI_Control_ScrollFlowTest : public ::testing::Test {
protected:
    Engine engine;
    UI_Control_ScrollFlow* flow = nullptr;
    std::vector<UI_Control_ScrollFlow_Item*> items;  // in child order
    // Filled by MoveEnd, one entry per finished move; Build empties it last, so start-up moves do
    // not count.
    std::vector<UI_Control_ScrollFlow_Item*> moveEnds;

    // A flow over `n` entries; its start-up snap is let run and cancelled
    // before Refresh so the values start where Refresh puts them.
    void Build(int n) {
        GameObject* go = engine.CreateObject("Flow");
        flow = go->AddComponent<UI_Control_ScrollFlow>();
        GameObject* container = engine.CreateObject("Rect", go->transform());
        flow->Rect = Ref<GameObject>(container);
        // With these straight lines v = 0.1 gives x = -400, scale 0.6 and alpha 0.1, and v = 0.5
        // is the middle at x = 0.
        flow->PositionCurve = AnimationCurve::Linear(0, -1, 1, 1);
        flow->ScaleCurve = AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
        flow->ApaCurve = AnimationCurve::Linear(0, 0, 1, 1);
        flow->MoveEnd = [this](UI_Control_ScrollFlow_Item* it) { moveEnds.push_back(it); };
        for (int i = 0; i < n; ++i) {
            GameObject* e = engine.CreateObject("E" + std::to_string(i), container->transform());
            e->AddComponent<Image>()->SetColor(Color(1, 0, 0, 1));
            items.push_back(e->AddComponent<UI_Control_ScrollFlow_Item>());
        }
        engine.Step(1.0f / 60);
        flow->_anim = false;
        flow->Refresh();
        moveEnds.clear();
    }
    // A drag of 500 pixels is worth 1 in v, so one pixel moves an entry by 0.002.
    void Drag(float dx) {
        PointerEventData e;
        e.position = {dx, 0};
        e.delta = {dx, 0};
        flow->OnDrag(e);
    }
    void BeginDrag() {
        PointerEventData e;
        flow->OnBeginDrag(e);
    }
    void EndDrag() {
        PointerEventData e;
        flow->OnEndDrag(e);
    }
    void RunSnap() {
        // Gives the snap up to 600 frames, ten seconds, so one that never ends fails the test
        // instead of hanging it.
        for (int f = 0; f < 600 && flow->_anim; ++f) engine.Step(1.0f / 60);
        ASSERT_FALSE(flow->_anim);
    }
};

TEST_F(UI_Control_ScrollFlowTest, RefreshSpreadsValuesThroughTheCurves) {
    Build(3);
    const float expected[] = {0.1f, 0.3f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        float v = expected[i];
        EXPECT_NEAR(items[i]->v, v, 1e-6f);
        Transform* t = items[i]->transform();
        EXPECT_NEAR(t->localPosition().x, (2 * v - 1) * 500, 1e-3f);
        EXPECT_NEAR(t->localScale().x, 0.5f + v, 1e-5f);
        EXPECT_FLOAT_EQ(t->localScale().z, 1);
        Color c = items[i]->gameObject()->GetComponent<Image>()->color();
        EXPECT_NEAR(c.a, v, 1e-5f);
        EXPECT_FLOAT_EQ(c.r, 1) << "the colour is kept, only alpha follows the curve";
        EXPECT_FLOAT_EQ(c.g, 0);
    }
    EXPECT_NEAR(flow->VMax, 0.9f, 1e-6f);
    EXPECT_TRUE(flow->Current == Ref<UI_Control_ScrollFlow_Item>(items[2]));

    flow->Refresh();
    EXPECT_EQ(flow->Items.size(), 3u) << "a second refresh lists each entry once";
}

// Entries rest at 0.1, 0.3, 0.5 and so on. Right: 35 pixels take entry 0 to 0.17, and it goes on
// by 0.13 to 0.3. Left: -65 pixels take entry 1 from 0.3 to 0.17, and it goes on by -0.07 to 0.1.
TEST_F(UI_Control_ScrollFlowTest, EndDragSnapsToTheStepGridInTheDragDirection) {
    struct Case {
        const char* what;
        float dx;          // pixels dragged
        int firstAtGrid;   // entry that ends up first at or past VMin
        float k;           // expected snap
    } cases[] = {
        {"right", (0.17f - 0.1f) * 500, 0, 0.13f},
        // Entry 0 goes below 0 and wraps behind the last; entry 1 then leads.
        {"left", (0.17f - 0.3f) * 500, 1, -0.07f},
    };
    for (const auto& c : cases) {
        // Build appends to items, so the entries of the previous case must go first or the indices
        // would still mean the old row.
        items.clear();
        moveEnds.clear();
        Build(3);
        BeginDrag();
        Drag(c.dx);
        if (c.k < 0) {
            EXPECT_TRUE(flow->Items.back() == Ref<UI_Control_ScrollFlow_Item>(items[0])) << c.what;
            // After the left drag the last entry stands at 0.5 - 0.13 = 0.37, and the wrapped one
            // is placed a step of 0.2 behind it.
            EXPECT_NEAR(items[0]->v, 0.37f + 0.2f, 1e-5f) << c.what;
        }
        float before = items[c.firstAtGrid]->v;
        EndDrag();
        EXPECT_NEAR(flow->AddV, c.k, 1e-5f) << c.what;
        RunSnap();
        EXPECT_NEAR(items[c.firstAtGrid]->v, before + c.k, 1e-5f) << c.what;
        EXPECT_EQ(moveEnds.size(), 1u) << c.what;
    }
}

TEST_F(UI_Control_ScrollFlowTest, ClickBringsTheEntryToTheMiddleExactly) {
    Build(4);
    PointerEventData e;
    e.rawPointerPress = Ref<GameObject>(items[3]->gameObject());
    flow->OnPointerClick(e);
    // Entry 3 starts at 0.7, so reaching the middle at 0.5 takes -0.2.
    EXPECT_NEAR(flow->AddV, -0.2f, 1e-6f);
    RunSnap();
    EXPECT_FLOAT_EQ(items[3]->v, 0.5f);
    EXPECT_NEAR(items[3]->transform()->localPosition().x, 0, 1e-3f);
    ASSERT_EQ(moveEnds.size(), 1u);
    EXPECT_EQ(moveEnds[0], items[3]);
}

TEST_F(UI_Control_ScrollFlowTest, AClickAfterARealDragIsIgnored) {
    Build(4);
    BeginDrag();
    Drag(5);
    PointerEventData e;
    e.rawPointerPress = Ref<GameObject>(items[3]->gameObject());
    flow->OnPointerClick(e);
    // Build left _anim false, so it would be true here only if the click had started a move.
    EXPECT_FALSE(flow->_anim);
}

TEST_F(UI_Control_ScrollFlowTest, MovingRightWrapsTheLastEntryToTheFront) {
    Build(5);  // 0.1 .. 0.9; VMax = 0.9
    BeginDrag();
    Drag(1);
    EXPECT_TRUE(flow->Items.front() == Ref<UI_Control_ScrollFlow_Item>(items[4]));
    // One pixel takes entry 4 to 0.902, past VMax, and it reappears one step before entry 0: 0.102
    // - 0.2 = -0.098.
    EXPECT_NEAR(items[4]->v, items[0]->v - 0.2f, 1e-5f);
}

TEST_F(UI_Control_ScrollFlowTest, LateStepDrawsLargerEntriesOverSmaller) {
    Build(4);
    // Reverse the child order; the late step must restore it by scale.
    for (auto* it : items) it->transform()->SetAsFirstSibling();
    engine.Step(1.0f / 60);
    // Scale grows with v, so entry 3 is the largest and must be the last sibling, which is drawn
    // on top.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(items[i]->transform()->GetSiblingIndex(), i);
}

}  // namespace
