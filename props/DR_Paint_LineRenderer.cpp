/*
 * Turns pointer input into lines on the wall, feeds the same movement to recognize and makes an
 * object when the score is high enough. A press opens a line, drags extend or break it, and the
 * release asks for a score against stuffNames[nowIndex]. OnRecognized then calls CreateStuff and
 * moves nowIndex on. CreateStuff clears isFin and ShowHint sets it again, so no drawing is scored
 * while a made object is still growing or settling.
 */
#include "props/DR_Paint_LineRenderer.h"

#include "props/StrokeLine.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "frame/AudioManager.h"
#include "frame/GameObjectPool.h"
#include "frame/SaveReadInfo.h"
#include "play/MoveCam.h"
#include "play/MyGlobal.h"
#include "play/SceneProperty.h"
#include "play/Goods.h"
#include "props/Demo1.h"
#include "services/MyFlurry.h"

void DR_Paint_LineRenderer::Start() {
    thisColl = GetComponent<engine::Collider2D>();
    if (!thisColl) engine::LogWarning("DR_Paint_LineRenderer: " + gameObject()->name() + " has no 2D collider; nothing draws");
    LToolStatesEnum water = SaveReadInfo::Instance()->DataInfo()->State(LToolsEnum::HollyWater);
    if (water == LToolStatesEnum::IsUsing || water == LToolStatesEnum::WasUsed) {
        isUnlockWater = true;
        nowIndex = 1;
    }
    ShowHint();
}

void DR_Paint_LineRenderer::OnDisable() { StopDrawSound(); }

void DR_Paint_LineRenderer::StopDrawSound() {
    AudioSourceItem* channel = sourceItem.Get();
    // Forgotten before anything else, so a second stop, as when OnDisable follows OnMouseUp, finds
    // nothing to do.
    sourceItem = nullptr;
    if (!channel) return;
    // A freed channel may already play someone else's sound.
    for (SoundType s : sounds)
        if (channel->audioname == engine::EnumName(s)) {
            if (AudioManager* audio = AudioManager::LiveInstance()) audio->StopSound(channel);
            return;
        }
}

engine::Vector3 DR_Paint_LineRenderer::GetMousePos() const {
    const float z = transform()->position().z;
    SceneProperty* sp = SceneProperty::Instance();
    engine::Camera* cam = sp ? sp->MainCam() : nullptr;
    if (!cam) return {0, 0, z};
    engine::Vector3 w = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    return {w.x, w.y, z};
}

bool DR_Paint_LineRenderer::IsInside(engine::Vector3 p) const {
    const engine::Collider2D* own = thisColl.Get();
    if (!own) return false;
    // A ray that starts inside a collider hits it at distance 0. A point just above the wall also
    // hits it within the short ray, but at a distance above 0, and so counts as outside.
    for (const auto& hit : engine::Physics2D::RaycastAll({p.x, p.y}, {0, -1}, kInsideRay))
        if (hit.collider.Get() == own && hit.distance == 0) return true;
    return false;
}

void DR_Paint_LineRenderer::CreateANewLine() {
    // Each line gets a higher order than the one before: from 0 the first gets 1 and the second 2.
    // CleanAllLine does not reset the number.
    ren = NewStrokeLine(transform(), ++sortingOrder, material, choosedColor, brushSize);
}

void DR_Paint_LineRenderer::StartLineAt(engine::Vector3 p) {
    CreateANewLine();
    lastPos = p;
    paintPos = {p};
}

// Only lets go of the line; its object remains a child of the wall until CleanAllLine.
void DR_Paint_LineRenderer::EndLine() {
    paintPos.clear();
    ren = nullptr;
}

void DR_Paint_LineRenderer::ShowLine() {
    if (engine::LineRenderer* line = ren.Get()) line->SetPositions(paintPos);
}

void DR_Paint_LineRenderer::OnMouseDown() {
    if (!canDraw) return;
    MyFlurry::LogEvent(kClickEvent);
    if (MoveCam* mc = MoveCam::Instance()) mc->SetCanUse(false);
    if (!sounds.empty()) {
        // Needs a Range that leaves out its upper bound: with three sounds the valid picks are 0
        // to 2.
        SoundType pick = sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
        if (AudioManager* audio = AudioManager::Instance()) sourceItem = audio->PlaySound(pick, true);
    }
    StartLineAt(GetMousePos());
    ShowLine();
    // Opens a stroke without adding a point. Points come only from drag steps longer than
    // kMinStep, so a mere tap gives the recognizer nothing.
    if (Demo1* d = recognize.Get()) d->AddStrokeId();
}

void DR_Paint_LineRenderer::OnMouseDrag() {
    if (!canDraw) return;
    const engine::Vector3 p = GetMousePos();
    if (!IsInside(p)) {
        // The line ends and stays on the wall.
        EndLine();
        return;
    }
    if (!ren) {
        // Back on the wall: a new line of the same stroke, not given to the recognizer.
        StartLineAt(p);
    } else if (engine::Vector2::Distance({p.x, p.y}, {lastPos.x, lastPos.y}) > kMinStep) {
        paintPos.push_back(p);
        lastPos = p;
        // The recognizer gets the screen position, while the line is kept in world space.
        if (Demo1* d = recognize.Get()) d->AddPoint(engine::Vector2(engine::Input::mousePosition()));
    }
    ShowLine();
}

void DR_Paint_LineRenderer::OnMouseUp() {
    // Comes before the canDraw check, so the looping sound also ends when drawing was switched off
    // during the stroke.
    StopDrawSound();
    if (!canDraw) return;
    // Through SetCanUse, so a location without bounds keeps panning off.
    if (MoveCam* mc = MoveCam::Instance()) mc->SetCanUse(true);
    EndLine();
    if (!isFin) return;
    if (nowIndex < 0 || nowIndex >= static_cast<int>(stuffNames.size())) {
        engine::LogWarning("DR_Paint_LineRenderer: no template name for request " + std::to_string(nowIndex));
        return;
    }
    Demo1* d = recognize.Get();
    if (!d) {
        engine::LogWarning("DR_Paint_LineRenderer: " + gameObject()->name() + " has no recognize; nothing is classified");
        return;
    }
    engine::Ref<DR_Paint_LineRenderer> self(this);
    d->RecognizeClick(stuffNames[static_cast<std::size_t>(nowIndex)], [self](float score) {
        if (DR_Paint_LineRenderer* wall = self.Get()) wall->OnRecognized(score);
    });
}

void DR_Paint_LineRenderer::OnRecognized(float score) {
    // A score of exactly kSuccessScore is not enough, and written this way the test also turns
    // down NaN.
    if (!(score > Demo1::kSuccessScore) || !isFin) return;
    CreateStuff(nowIndex);
    ++nowIndex;
    // With three objects the index runs 0, 1, 2 and then back to 1, since making entry 0 sets
    // isUnlockWater.
    if (nowIndex >= static_cast<int>(stuffs.size())) nowIndex = isUnlockWater ? 1 : 0;
}

void DR_Paint_LineRenderer::ShowHint() {
    if (nowIndex >= 0 && nowIndex < static_cast<int>(hintSprs.size())) {
        if (engine::SpriteRenderer* sr = hintSR.Get()) sr->SetSprite(hintSprs[static_cast<std::size_t>(nowIndex)]);
    } else {
        engine::LogWarning("DR_Paint_LineRenderer: no hint picture for request " + std::to_string(nowIndex));
    }
    // Set even when the picture is missing, so that a gap in hintSprs does not stop the scoring.
    isFin = true;
}

void DR_Paint_LineRenderer::CreateStuff(int index) {
    engine::GameObject* tpl =
        index >= 0 && index < static_cast<int>(stuffs.size()) ? stuffs[static_cast<std::size_t>(index)].Get() : nullptr;
    if (!tpl) {
        engine::LogWarning("DR_Paint_LineRenderer: no object to make for request " + std::to_string(index));
        return;
    }
    isFin = false;
    engine::SpriteRenderer* hint = hintSR.Get();
    engine::Transform* at = hint ? (hint->transform()->parent() ? hint->transform()->parent() : hint->transform())
                                 : transform();
    MyGlobal* global = MyGlobal::LiveInstance();
    engine::Transform* root = global ? global->ActiveScene_Tf() : nullptr;
    engine::GameObject* made = GameObjectPool::Instance()->CreateObject(tpl, at->position(), root);
    if (!made) {
        // No tween will follow to call ShowHint, so the wall has to be reopened here.
        isFin = true;
        return;
    }
    made->SetActive(true);
    engine::Transform* t = made->transform();
    engine::Vector3 p = t->position();
    t->SetPosition({p.x, p.y, kStuffZ});
    if (index == 0) isUnlockWater = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::putRightPos);
    t->SetLocalScale({0, 0, 0});
    TouchItem* item = made->GetComponent<TouchItem>();
    if (item) item->SetCanDrag(false);

    engine::Ref<DR_Paint_LineRenderer> self(this);
    engine::Ref<TouchItem> madeItem(item);
    engine::Ref<engine::GameObject> madeObj(made);
    // The water drops to the height of its template, which is read now because the tween ends
    // later.
    const float waterY = tpl->transform()->position().y;
    // The object is full size after 0.5 s of delay and 0.5 s of growth; the water then takes
    // another 0.6 s to drop, 1.6 s in all.
    engine::tween::Scale(t, 1.0f, kGrowSeconds).SetDelay(kGrowDelay).OnComplete([self, madeItem, madeObj, index, waterY] {
        // Each path below has to end here, because ShowHint is what sets isFin again. HitVessel is
        // called only for Goods other than entry 0.
        auto settled = [self, madeItem, index] {
            TouchItem* i = madeItem.Get();
            if (i) i->SetCanDrag(true);
            if (auto* goods = index != 0 ? dynamic_cast<Goods*>(i) : nullptr) goods->HitVessel();
            if (DR_Paint_LineRenderer* wall = self.Get()) wall->ShowHint();
        };
        if (index != 0) {
            settled();
            return;
        }
        engine::GameObject* o = madeObj.Get();
        if (!o) {
            settled();
            return;
        }
        engine::tween::MoveY(o->transform(), waterY, kSettleSeconds).SetEase(engine::Ease::OutBounce).OnComplete(settled);
    });
}

void DR_Paint_LineRenderer::CleanAllLine() {
    engine::Transform* tf = transform();
    // Destroys every child, not just the lines, so nothing that should last may be parented to the
    // wall. Going backwards keeps the remaining indexes valid even if a child leaves the list at
    // once.
    for (int i = tf->childCount() - 1; i >= 0; --i) engine::object::Destroy(tf->GetChild(i)->gameObject());
    EndLine();
    for (auto& o : defObj)
        if (engine::GameObject* go = o.Get()) go->SetActive(false);
    defObj.clear();
    // The recognizer is emptied along with the wall, or erased strokes would still count in the
    // next score.
    if (Demo1* d = recognize.Get()) d->ClearClick();
}
