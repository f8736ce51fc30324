// The food world with the props' food variants and furniture registered (so
// pooled copies keep them) and their sounds in place: toys, trash cans,
// mouths and click buttons tapped through their press and release.
#pragma once

#include <string>

#include "play/MyCollButton.h"
#include "props/Registration.h"
#include "tests/play/FoodWorld.h"

class FurnitureWorld : public FoodWorld {
protected:
    void BeforeBoot() override {
        RegisterFoodVariants();
        RegisterFurniture();
        for (const char* clip : {"openChouTi", "closeChouTi", "toiletPaper", "pressCam", "openShelf", "closeShelf"})
            assets->Clip(std::string("Sounds/") + clip, 600);
    }

    // Orthographic size 5.4 on 1080 rows: 100 pixels per world unit, origin at the centre.
    static void Click(MyCollButton* b) {
        const engine::Vector2 px{960, 540};
        b->Press(px);
        b->Release(px);
    }
    // An object in the current location, switched off until its fields are set.
    engine::GameObject* Prop(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Obj(name, parent ? parent : LocRoot()->gameObject());
        o->SetActive(false);
        return o;
    }
    // Drags the item onto the can, lets go and waits for the swallow to end.
    void ThrowAway(Goods* g, Vessel* can) {
        const engine::Vector3 at = can->transform()->position();
        Drag(g, {{at.x, at.y + 0.4f}}, true);
        Hold({at.x, at.y + 0.4f}, 0.1f);
        Up({at.x, at.y + 0.4f});
        Seconds(0.82f);
    }
};
