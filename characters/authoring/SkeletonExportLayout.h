// Authoring helpers that lay sprites out from a skeleton export: a part
// named like its slot and attachment takes that attachment's x and y from the
// export's default skin.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Core.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/CSJson.h"
#include "frame/MonoSingleton.h"

// Moves `part` to (x, y, 0) of the attachment named like it in the slot named
// like it; false, with one log line, when the export has no such attachment
// or does not parse. Writes the parsed placement to the log.
bool PlaceFromSkeletonExport(engine::Transform* part, const std::string& name, const std::string& exportText);

// On start each part shows its sprite and takes its place from the export.
class Ren_GUGE : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> transformS;
    std::shared_ptr<engine::TextAsset> JSON;
    // Index-aligned with transformS.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    void Start() override;
};

// Sprite lists for dressing example figures by hand.
class MyAllSprite : public MonoSingleton<MyAllSprite> {
public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;
    SpriteList Renwus, spriteYF, CLArm, CRArm, CLLeg, CRLeg, pif;
    int CLArmIndex = 0, CRArmIndex = 0, CLLegIndex = 0, CRLegIndex = 0;

    // Gives the renderer the first sprite whose name up to its first '_' is
    // `name`, taking it off the list; nothing when none matches.
    void OnSprite(const std::string& name, engine::SpriteRenderer* item, SpriteList& sprites);
    // Gives the renderer the first sprite of the list, taking it off.
    void OnSprite(engine::SpriteRenderer* item, SpriteList& sprites);
    void RestPos(engine::Transform* restTrans, const std::string& name, const std::string& json);
};

// Orders a skeleton's two child parts: the first behind (-5), the second in front (5).
class spineRest : public engine::Component {
public:
    engine::Vector3 asd;
    std::vector<engine::Ref<engine::GameObject>> allchild;

    void CreTouShi();
};
