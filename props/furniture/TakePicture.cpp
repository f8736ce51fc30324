/*
 * Runs the camera as a timed chain: a tap locks the button and fades the flashes in, the end of
 * that fade prints a photo, and the end of the fade out unlocks the button. Photos come from the
 * object pool, so one may return with an old picture and an old slide still on it. The pictures
 * made here are remembered weakly, which lets a reused photo free its own picture but no other.
 */
#include "props/furniture/TakePicture.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "play/Goods.h"
#include "props/furniture/FurnitureParts.h"

namespace {

// A flash set in the scene is kept when there is no such child.
void FindFlash(engine::Transform* root, const char* name, engine::Ref<engine::SpriteRenderer>& flash) {
    engine::Transform* t = FindHelper::FindChild(root, name);
    if (auto* sr = t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr) flash = sr;
}

void SetAlpha(engine::SpriteRenderer* sr, float a) {
    if (sr) sr->color.a = a;
}

}  // namespace

void TakePicture::Start() {
    MyCollButton::Start();
    if (!start_Tf && transform()->childCount() > 0) start_Tf = transform()->GetChild(0)->gameObject();
    FindFlash(transform(), kFlashBig, flashLight_Big);
    FindFlash(transform(), kFlashSmall, flashLight_Small);
    SetAlpha(flashLight_Big.Get(), 0);
    SetAlpha(flashLight_Small.Get(), 0);
    takePhoto.renderTexture = renderTexture;
    OnMouseClick.Add(this, &TakePicture::TakeAPicture);
}

void TakePicture::TakeAPicture() {
    PlayFurnitureSound(SoundType::pressCam);
    // Locked until the fade out ends: 0.1 s in plus 1.0 s out, about 1.1 s a shot.
    canClick = false;
    engine::Ref<TakePicture> self(this);
    // The photo is made at full flash, so its appearance is covered.
    Flash(1, kFlashIn, [self] {
        if (self) self->PrintPhoto();
    });
}

void TakePicture::PrintPhoto() {
    GameObjectPool* pool = GameObjectPool::Instance();
    engine::Transform* from = start_Tf ? start_Tf->transform() : transform();
    engine::GameObject* photo =
        photo_Obj && pool ? pool->CreateObject(photo_Obj.Get(), from->position(), transform()) : nullptr;
    if (photo) {
        photo->SetActive(true);
        engine::Transform* picture = FindHelper::FindChild(photo->transform(), kPhoto);
        auto* sr = picture ? picture->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (sr) {
            // A pooled photo printed on again lets its last picture go; a
            // picture this camera did not make may be shared and is left alone.
            FreeIfPrinted(sr->sprite());
            std::shared_ptr<engine::Sprite> picture = takePhoto.GetPhoto();
            if (picture) printed_.push_back(picture);
            sr->SetSprite(std::move(picture));
        } else
            engine::LogWarning("TakePicture " + gameObject()->name() + ": the photo has no Photo sprite");
        if (Goods* g = photo->GetComponent<Goods>()) {
            // A pooled photo may still hold the tween of its last slide, which would pull against
            // the new one.
            g->moveX_Tween.Kill();
            g->moveX_Tween = engine::tween::LocalMoveX(photo->transform(), endLocalX, kSlideTime);
        }
    } else if (!photo_Obj) {
        engine::LogWarning("TakePicture " + gameObject()->name() + ": no photo template");
    }
    // Reached whether or not a photo came out, so a missing template or pool does not keep the
    // button locked.
    engine::Ref<TakePicture> self(this);
    Flash(0, kFlashOut, [self] {
        if (self) self->canClick = true;
    });
}

// Drops the entries whose picture is already gone, then frees the old picture only if it is
// listed. The entry goes before the free, so the same picture cannot be matched again.
void TakePicture::FreeIfPrinted(const std::shared_ptr<engine::Sprite>& old) {
    std::erase_if(printed_, [](const std::weak_ptr<engine::Sprite>& w) { return w.expired(); });
    if (!old) return;
    auto mine =
        std::find_if(printed_.begin(), printed_.end(), [&](const auto& w) { return w.lock() == old; });
    if (mine == printed_.end()) return;
    printed_.erase(mine);
    old->Free(true);
}

// Fades both flashes to alpha over the same duration. Only the small flash's tween carries the
// callback, so it runs once per call.
void TakePicture::Flash(float alpha, float duration, std::function<void()> onSmallDone) {
    auto fade = [&](engine::Tween& slot, const engine::Ref<engine::SpriteRenderer>& flash) {
        // A fade replaces the one in its slot, so two never write the same alpha.
        slot.Kill();
        slot = engine::tween::Alpha([flash] { return flash ? flash->color : engine::Color::White(); },
                                    [flash](engine::Color c) {
                                        if (engine::SpriteRenderer* s = flash.Get()) s->color = c;
                                    },
                                    alpha, duration);
    };
    fade(flashBig_, flashLight_Big);
    // Without a small flash its time still passes, so the camera is not locked for good.
    fade(flashSmall_, flashLight_Small);
    flashSmall_.OnComplete(std::move(onSmallDone));
}
