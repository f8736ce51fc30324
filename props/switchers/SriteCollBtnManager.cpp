/*
 * The short CollBtn puts a picture from sprite1 on one display; the long one does the same and
 * then gives each object in trans2 the selected or the plain picture from sprite2.
 */
#include "props/switchers/SriteCollBtnManager.h"

#include "engine/log/Log.h"

void SriteCollBtnManager::CollBtn(engine::SpriteRenderer* display, int sprite1Index) {
    if (sprite1Index < 0 || sprite1Index >= static_cast<int>(sprite1.size())) {
        engine::LogWarning("SriteCollBtnManager on " + gameObject()->name() + ": no picture " +
                           std::to_string(sprite1Index));
        return;
    }
    if (display) display->SetSprite(sprite1[static_cast<std::size_t>(sprite1Index)]);
}

void SriteCollBtnManager::CollBtn(engine::SpriteRenderer* display, int sprite1Index, engine::GameObject*,
                                  engine::GameObject* tranS) {
    // An index out of range ends only this inner call; the marking below still goes on.
    CollBtn(display, sprite1Index);
    if (sprite2.size() < 2) {
        engine::LogWarning("SriteCollBtnManager on " + gameObject()->name() + ": sprite2 needs two pictures");
        return;
    }
    for (const engine::Ref<engine::GameObject>& o : trans2) {
        engine::GameObject* obj = o.Get();
        auto* sr = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
        // If tranS is null or not in trans2, no object matches and all of them get the plain
        // picture.
        if (sr) sr->SetSprite(obj == tranS ? sprite2[0] : sprite2[1]);
    }
}
