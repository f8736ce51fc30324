/*
 * Checks vertical lists: where the group puts its rows, how the size fitter sets the list's
 * height, and when a change causes a new layout. Tests build a list with MakeList and Row, let a
 * frame or a forced rebuild lay it out, and measure the rows with Inset. Frame layout is deferred,
 * so a change shows only after the next frame, but still before that frame's pointer events. The
 * last test sets the same components' fields by name from JSON.
 */
#include "engine/asset/SceneReader.h"
#include "tests/engine/ui/UiTestKit.h"

using namespace ui_test;

namespace {

class LayoutTest : public UiFixture {
protected:
    GameObject* content = nullptr;
    VerticalLayoutGroup* group = nullptr;

    void MakeList(Vector2 size, bool fit) {
        content = Element("Content", nullptr, {0, 0}, size);
        group = content->AddComponent<VerticalLayoutGroup>();
        // With the fitter the height in size is only a starting value that layout replaces;
        // without it the content keeps its height and can have space left over.
        if (fit) content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    GameObject* Row(const std::string& name, Vector2 size, GameObject* parent = nullptr) {
        return Element(name, parent ? parent : content, {0, 0}, size);
    }
    // Distance from the parent's top edge down to the element's top edge,
    // and from the parent's left edge to the element's left edge.
    static Vector2 Inset(GameObject* o) {
        Rect parent = RectTransform::GetRect(o->transform()->parent());
        Rect own = RectTransform::GetRect(o->transform());
        Vector3 p = o->transform()->localPosition();
        // Local y grows upwards and insets grow downwards, hence the subtraction from the parent's
        // top. In a 300 high parent, a 50 high row with its pivot in the middle at y = 65 has the
        // inset 150 - (65 + 25) = 60.
        return {p.x + own.xMin() - parent.xMin(), parent.yMax() - (p.y + own.yMax())};
    }
};

}  // namespace

TEST_F(LayoutTest, StacksActiveChildrenFromTheTopPaddingAndFitsTheContentHeight) {
    // Padding is given as left, right, top, bottom. In the first case the tops are 20, 20 + 50 -
    // 10 = 60 and 60 + 30 - 10 = 80. An inactive row takes neither height nor a gap: the second
    // case has one gap, not two. Spacing counts only between rows, so a single row adds none, and
    // with no active row just the padding 3 + 7 is left.
    struct Case {
        float spacing;
        RectOffset padding;
        std::vector<float> heights;
        std::vector<bool> active;
        std::vector<float> tops;  // of the active rows, in order
        float height;
    } cases[] = {
        {-10, {4, 6, 20, 8}, {50, 30, 40}, {true, true, true}, {20, 60, 80}, 20 + 8 + 120 - 20},
        {-10, {4, 6, 20, 8}, {50, 30, 40}, {true, false, true}, {20, 60}, 20 + 8 + 90 - 10},
        {5, {0, 0, 0, 0}, {10}, {true}, {0}, 10},
        {5, {2, 2, 3, 7}, {10, 10}, {false, false}, {}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spacing + c.heights.size());
        MakeList({200, 1000}, true);
        group->spacing = c.spacing;
        group->padding = c.padding;
        std::vector<GameObject*> rows;
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            rows.push_back(Row("row" + std::to_string(i), {100, c.heights[i]}));
            rows.back()->SetActive(c.active[i]);
        }
        Frame();
        EXPECT_FLOAT_EQ(RectTransform::Height(content->transform()), c.height);
        std::size_t k = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!c.active[i]) continue;
            // k moves on only for active rows, because tops has no entry for the inactive ones.
            EXPECT_NEAR(Inset(rows[i]).y, c.tops[k++], 1e-3) << "row " << i;
            EXPECT_NEAR(Inset(rows[i]).x, static_cast<float>(c.padding.left), 1e-3) << "row " << i;
        }
        engine.DestroyImmediate(content);
    }
}

TEST_F(LayoutTest, ActivatingOrResizingAChildRelaysOutBeforeTheNextFramesEvents) {
    MakeList({200, 10}, true);
    group->spacing = -5;
    GameObject* a = Row("a", {100, 40});
    GameObject* b = Row("b", {100, 30});
    GameObject* c = Row("c", {100, 20});
    b->SetActive(false);
    Frame();
    // Row b is off, so c follows a directly: 40 - 5 = 35, and the content is 40 + 20 - 5 = 55
    // high.
    EXPECT_NEAR(Inset(c).y, 35, 1e-3);
    EXPECT_FLOAT_EQ(RectTransform::Height(content->transform()), 55);
    int before = group->layoutCount();
    Frame();
    EXPECT_EQ(group->layoutCount(), before) << "nothing changed, nothing laid out";

    b->SetActive(true);
    EXPECT_NEAR(Inset(c).y, 35, 1e-3) << "not inside the call";
    // The next frame's layout pass comes before its pointer events.
    Record(c);
    // The row needs a graphic before a press can hit it; the recorder alone has no area.
    c->AddComponent<Image>();
    // Row c's new place (the content grows about its centre to 80): 20 to 40 below the centre.
    Press(ScreenOf(content) + Vector2{0, -30});
    EXPECT_NEAR(Inset(b).y, 35, 1e-3);
    EXPECT_NEAR(Inset(c).y, 60, 1e-3);
    EXPECT_FLOAT_EQ(RectTransform::Height(content->transform()), 80);
    EXPECT_EQ(Count("down:c"), 1) << "the press lands on the row where it now is";

    // Row a shrinks from 40 to 10, so c moves up by the same 30, from 60 to 30.
    RectTransform::SetSizeDelta(a->transform(), {100, 10});
    Frame();
    EXPECT_NEAR(Inset(c).y, 30, 1e-3);
}

TEST_F(LayoutTest, AlignmentAndExpandPlaceChildrenInTheSpaceLeft) {
    // Two 50 high rows and the gap of 10 use 110 of 300, leaving 190: centring starts at 95 and
    // lower alignment at 190. Expanding the height gives each row a slot of 50 + 95 = 145, so the
    // second starts at 155. The row itself grows to 145 only if the group also controls the
    // height; otherwise it stays 50 high in its slot.
    struct Case {
        TextAnchor align;
        bool controlWidth, expandWidth, controlHeight, expandHeight;
        Vector2 first, second;  // insets
        float width, secondHeight;
    } cases[] = {
        {TextAnchor::UpperLeft, false, false, false, false, {0, 0}, {0, 60}, 100, 50},
        {TextAnchor::MiddleCenter, false, false, false, false, {150, 95}, {150, 155}, 100, 50},
        {TextAnchor::LowerRight, false, false, false, false, {300, 190}, {300, 250}, 100, 50},
        {TextAnchor::UpperLeft, true, true, false, false, {0, 0}, {0, 60}, 400, 50},
        {TextAnchor::UpperLeft, false, false, false, true, {0, 0}, {0, 155}, 100, 50},
        {TextAnchor::UpperLeft, false, false, true, true, {0, 0}, {0, 155}, 100, 145},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        MakeList({400, 300}, false);
        group->spacing = 10;
        group->childAlignment = c.align;
        group->childControlWidth = c.controlWidth;
        group->childForceExpandWidth = c.expandWidth;
        group->childControlHeight = c.controlHeight;
        group->childForceExpandHeight = c.expandHeight;
        GameObject* a = Row("a", {100, 50});
        GameObject* b = Row("b", {100, 50});
        LayoutRebuilder::ForceRebuildLayoutImmediate(content->transform());
        EXPECT_NEAR(Inset(a).x, c.first.x, 1e-3);
        EXPECT_NEAR(Inset(a).y, c.first.y, 1e-3);
        EXPECT_NEAR(Inset(b).x, c.second.x, 1e-3);
        EXPECT_NEAR(Inset(b).y, c.second.y, 1e-3);
        EXPECT_FLOAT_EQ(RectTransform::Width(b->transform()), c.width);
        EXPECT_FLOAT_EQ(RectTransform::Height(b->transform()), c.secondHeight);
        engine.DestroyImmediate(content);
    }
}

TEST_F(LayoutTest, NestedListsFitInnermostFirstAndForcedRebuildActsAtOnce) {
    MakeList({200, 10}, true);
    GameObject* inner = Row("inner", {200, 10});
    inner->AddComponent<VerticalLayoutGroup>()->spacing = 2;
    inner->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Row("x", {50, 20}, inner);
    Row("y", {50, 20}, inner);
    GameObject* after = Row("after", {100, 5});
    // The inner list must get its height, 20 + 2 + 20 = 42, before the outer one adds it up. In
    // the other order the outer list would use the old 10 and come out at 15 instead of 47.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content->transform());
    EXPECT_FLOAT_EQ(RectTransform::Height(inner->transform()), 42);
    EXPECT_FLOAT_EQ(RectTransform::Height(content->transform()), 47);
    EXPECT_NEAR(Inset(after).y, 42, 1e-3);

    // A null transform and one without a rect must each be logged and survived.
    LayoutRebuilder::ForceRebuildLayoutImmediate(nullptr);
    GameObject* plain = engine.CreateObject("plain");
    LayoutRebuilder::ForceRebuildLayoutImmediate(plain->transform());
    EXPECT_TRUE(Logged("no rect given", LogLevel::Error));
    EXPECT_TRUE(Logged("'plain' has no rect", LogLevel::Error));
}

TEST_F(LayoutTest, SceneFieldsSetByName) {
    RegisterUiTypes();
    MakeList({100, 100}, true);
    std::string err;
    // Padding can be an object with named sides, where the sides left out are 0 here, or an array
    // of exactly four numbers in the order left, right, top, bottom.
    EXPECT_TRUE(SetFieldByName(*group, "padding", Json{{"left", 3}, {"top", 7}}, &err)) << err;
    EXPECT_EQ(group->padding, (RectOffset{3, 0, 7, 0}));
    EXPECT_TRUE(SetFieldByName(*group, "padding", Json::array({1, 2, 3, 4}), &err)) << err;
    EXPECT_EQ(group->padding, (RectOffset{1, 2, 3, 4}));
    EXPECT_FALSE(SetFieldByName(*group, "padding", Json::array({1, 2}), &err));
    EXPECT_FALSE(SetFieldByName(*group, "padding", Json{{"left", "wide"}}, &err));
    EXPECT_EQ(group->padding, (RectOffset{1, 2, 3, 4})) << "a bad value changes nothing";
    EXPECT_TRUE(SetFieldByName(*group, "childAlignment", "MiddleCenter", &err)) << err;
    auto* fitter = content->GetComponent<ContentSizeFitter>();
    EXPECT_TRUE(SetFieldByName(*fitter, "horizontalFit", "MinSize", &err)) << err;
    // Enum fields are read back as names, the same form in which they are set, so a value can make
    // the round trip.
    EXPECT_EQ(GetFieldByName(*fitter, "horizontalFit"), "MinSize");
    EXPECT_EQ(GetFieldByName(*group, "padding"), (Json{{"left", 1}, {"right", 2}, {"top", 3}, {"bottom", 4}}));
}
