// A picture that follows the system language and an open or closed state;
// the owner sets canOpen and asks for the picture again.
#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/SpriteRenderer.h"

class LanguageBtnSR : public engine::Component {
public:
    bool canOpen = false;
    std::shared_ptr<engine::Sprite> chLSprite, chASprite;
    std::shared_ptr<engine::Sprite> enLSprite, enASprite;

    void RestSprite();
};
