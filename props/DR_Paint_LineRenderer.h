// The draw-to-create wall. Strokes stay on it as lines and their points
// gather in the recognizer; each lift compares the drawing with the template
// of the object asked for, and a good enough match makes that object at the
// hint, which grows in and drops into place before the next request shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerHandler.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/AudioSourceItem.h"
#include "frame/SoundType.h"

class Demo1;

class DR_Paint_LineRenderer : public engine::Component, public engine::PointerHandler {
public:
    static constexpr const char* kClickEvent = "流星岛画墙的点击次数";
    // Where a made object stands in depth.
    static constexpr float kStuffZ = -2.51f;
    // Samples closer than this to the last point add nothing.
    static constexpr float kMinStep = 0.01f;
    static constexpr float kInsideRay = 0.1f;
    static constexpr float kGrowDelay = 0.5f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kSettleSeconds = 0.6f;

    bool canDraw = true;
    float brushSize = 0.1f;
    engine::Color choosedColor = engine::Color::White();
    std::vector<engine::Vector3> paintPos;
    engine::Ref<engine::LineRenderer> ren;
    engine::Vector3 lastPos;
    std::shared_ptr<engine::Material> material;
    std::vector<SoundType> sounds;
    engine::Ref<engine::Collider2D> thisColl;
    int sortingOrder = 0;
    engine::Ref<AudioSourceItem> sourceItem;
    // Hidden by the first clearing.
    std::vector<engine::Ref<engine::GameObject>> defObj;
    engine::Ref<Demo1> recognize;
    int nowIndex = 0;
    // Parallel lists; entry 0 is the water collectible.
    std::vector<std::string> stuffNames;
    std::vector<std::shared_ptr<engine::Sprite>> hintSprs;
    std::vector<engine::Ref<engine::GameObject>> stuffs;
    // Made objects appear at the world position of its parent.
    engine::Ref<engine::SpriteRenderer> hintSR;
    bool isUnlockWater = false;
    // Ready to classify; false from a success until the made object settled.
    bool isFin = true;

    // Takes the collider; the water already collected is not asked for.
    void Start() override;
    // A held drawing sound stops with the wall.
    void OnDisable() override;

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    // Bound to a control in the scene.
    void CleanAllLine();
    void CreateStuff(int index);
    void ShowHint();
    void CreateANewLine();
    // The pointer in world space at the wall's depth.
    engine::Vector3 GetMousePos() const;
    // A classification's score: above kSuccessScore makes the object asked for.
    void OnRecognized(float score);
    // P lies in the wall's own collider; other colliders do not count.
    bool IsInside(engine::Vector3 p) const;

private:
    void StopDrawSound();
    void EndLine();
    void StartLineAt(engine::Vector3 p);
    void ShowLine();
};
