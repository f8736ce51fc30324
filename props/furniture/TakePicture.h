// A camera prop: a tap flashes, prints what a second camera sees as a photo
// that slides out and can be dragged away, and ignores taps until the flash
// has faded.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenHandle.h"
#include "play/MyCollButton.h"
#include "props/furniture/TakePhoto.h"

class TakePicture : public MyCollButton {
public:
    static constexpr const char* kPhoto = "Photo";
    static constexpr const char* kFlashBig = "FlashLight_Big";
    static constexpr const char* kFlashSmall = "FlashLight_Small";
    static constexpr float kFlashIn = 0.1f;
    static constexpr float kFlashOut = 1.0f;
    static constexpr float kSlideTime = 0.3f;

    std::shared_ptr<engine::RenderTexture> renderTexture;
    // A Goods with a child "Photo" carrying a sprite display.
    engine::Ref<engine::GameObject> photo_Obj;
    float endLocalX = 1.68f;
    TakePhoto takePhoto;
    // Where photos come out; the first child when not set.
    engine::Ref<engine::GameObject> start_Tf;
    engine::Ref<engine::SpriteRenderer> flashLight_Big;
    engine::Ref<engine::SpriteRenderer> flashLight_Small;

    // The button's start, then the parts; both flashes start transparent.
    void Start() override;
    void TakeAPicture();

private:
    engine::Tween flashBig_, flashSmall_;
    // The pictures printed and still shown somewhere.
    std::vector<std::weak_ptr<engine::Sprite>> printed_;
    void FreeIfPrinted(const std::shared_ptr<engine::Sprite>& old);
    void Flash(float alpha, float duration, std::function<void()> onSmallDone);
    void PrintPhoto();
};
