// A book toy: open while a character's hand holds it, closed otherwise, its
// touch box following the look.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Toys.h"

class BookToy : public Toys {
public:
    std::shared_ptr<engine::Sprite> openBookSpr;

    void Start() override;

private:
    void OnInVessel(Vessel* vessel);
    void OnOutVessel(Vessel* vessel);

    std::shared_ptr<engine::Sprite> closeBookSpr;
    engine::Ref<engine::SpriteRenderer> bookSR;
    // The box collider's local size and centre at start.
    engine::Vector3 startSize, startCenter;
    bool hasBox_ = false;
};
