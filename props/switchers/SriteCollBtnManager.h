// Pictures for a row of choice buttons: one display gets a picture from a
// list, and the chosen one of a set of objects is marked as selected.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/SpriteRenderer.h"

class SriteCollBtnManager : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> sprite1;
    // The selected object's picture, then the others'.
    std::vector<std::shared_ptr<engine::Sprite>> sprite2;
    // Kept for scene data that names it; nothing reads it.
    std::vector<engine::Ref<engine::GameObject>> trans1;
    std::vector<engine::Ref<engine::GameObject>> trans2;

    void CollBtn(engine::SpriteRenderer* display, int sprite1Index);
    // tranSParent is taken for scene calls that pass it; it is not read.
    void CollBtn(engine::SpriteRenderer* display, int sprite1Index, engine::GameObject* tranSParent,
                 engine::GameObject* tranS);
};
