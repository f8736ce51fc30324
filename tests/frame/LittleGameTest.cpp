/*
 * Checks that a location's mini-game is a new copy of its template on each visit, and that the
 * copy is destroyed after the player moves on. The location root itself stays, so copies are
 * counted among its children.
 */
#include "frame/LittleGame.h"
#include "tests/frame/SwitchWorld.h"

namespace {

class LittleGameCopies : public SwitchWorld {
protected:
    engine::Ref<LittleGame> little;

    void SetUp() override {
        SwitchWorld::SetUp();
        decorate = [this](engine::GameObject* root, SceneNameType type) {
            if (type != SceneNameType::Dungeon) return;
            engine::GameObject* templ = Obj("MiniGame");
            templ->SetActive(false);
            LittleGame* l = root->AddComponent<LittleGame>();
            l->game_Obj = templ;
            l->thisSceneType = SceneNameType::Dungeon;
            little = l;
        };
        Boot();
    }
    // Objects marked for destruction remain among the children until the frame is done, so they
    // are left out of the count.
    int Copies() const {
        int n = 0;
        for (const auto& child : little->gameObject()->children())
            if (child->name() == "MiniGame(Clone)" && !child->destroyPending()) ++n;
        return n;
    }
};

TEST_F(LittleGameCopies, EachVisitGetsAFreshCopyDestroyedOnLeaving) {
    Switch(SceneNameType::Dungeon, true);
    ASSERT_EQ(Copies(), 1);
    engine::Ref<engine::GameObject> first = little->go;
    ASSERT_TRUE(first);

    Switch(SceneNameType::DesignWand, true);
    // Gives the pending destroy a frame to finish, after which the ref reads as empty.
    e.Step(1.0f / 60);
    EXPECT_FALSE(first) << "destroyed once the next location was entered";
    EXPECT_EQ(Copies(), 0);

    // Leads back to the Dungeon, the location left before.
    Switch(SceneNameType::None, false);
    ASSERT_EQ(Copies(), 1);
    EXPECT_TRUE(little->go);
    EXPECT_FALSE(little->go == first);
}

}  // namespace
