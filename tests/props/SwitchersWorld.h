// The body-parts world with the sprite switchers registered, a few pictures
// to tell apart by name and a tap that goes through the platform mouse.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "props/Registration.h"
#include "tests/characters/BodyPartsWorld.h"
#include "tests/props/MouseFrames.h"

class SwitchersWorld : public BodyPartsWorld {
protected:
    void SetUp() override {
        BodyPartsWorld::SetUp();
        RegisterSpriteSwitchers();
    }

    static std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
        auto s = engine::Sprite::CreateWithoutTexture({0, 0, 100, 100});
        s->name = name;
        return s;
    }
    static std::vector<std::shared_ptr<engine::Sprite>> Pictures(std::initializer_list<const char*> names) {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        for (const char* n : names) out.push_back(Picture(n));
        return out;
    }
    static std::string Shown(const engine::SpriteRenderer* sr) {
        return sr && sr->sprite() ? sr->sprite()->name : std::string("-");
    }
    // A press and release at a world point through the platform mouse.
    void Tap(engine::Vector2 world) {
        MouseFrame(e, Px(world.x, world.y), true);
        MouseFrame(e, Px(world.x, world.y), false);
    }
};
