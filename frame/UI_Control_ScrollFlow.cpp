/*
 * Keeps entries ordered by a value along the curves and moves them all by the same amount, either
 * with the pointer or in a timed snap. Refresh fills Items; a move then goes through DragAll,
 * which has each entry place itself, and Check, which wraps entries from one end to the other.
 * Ending a drag or clicking an entry gives AnimToEnd a distance, which Update covers frame by
 * frame. MoveEnd reports Current after Refresh and after a finished snap, and LateUpdate sets the
 * drawing order.
 */
#include "frame/UI_Control_ScrollFlow.h"

#include <algorithm>
#include <cmath>

using engine::Ref;
using ItemRef = Ref<UI_Control_ScrollFlow_Item>;

namespace {
// An entry counts as current below this distance above the middle.
constexpr float kMiddle = 0.5f;
constexpr float kCurrentBand = 0.05f;
}

void UI_Control_ScrollFlow::Refresh() {
    engine::GameObject* container = Rect.Get();
    if (!container) {
        engine::LogWarning("UI_Control_ScrollFlow: no Rect on " + gameObject()->name());
        return;
    }
    engine::Transform* t = container->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* item = t->GetChild(i)->gameObject()->GetComponent<UI_Control_ScrollFlow_Item>();
        if (!item) continue;
        ItemRef ref(item);
        // A second Refresh must not list an entry twice.
        if (std::find(Items.begin(), Items.end(), ref) != Items.end()) continue;
        Items.push_back(ref);
        // Init comes first: Drag places the entry through parent and without it would only change
        // v.
        item->Init(this);
        item->Drag(StartValue + static_cast<float>(i) * AddValue);
        if (item->v - kMiddle < kCurrentBand) Current = ref;
    }
    int count = t->childCount();
    // With the defaults, up to five children give 0.1 + 0.2 * 4 = 0.9; six give 1.1.
    VMax = StartValue + AddValue * static_cast<float>(count > 4 ? count - 1 : 4);
    RaiseMoveEnd();
}

void UI_Control_ScrollFlow::Check(float _v) {
    std::erase_if(Items, [](const ItemRef& r) { return r.IsNone(); });
    // An empty list must stop here, as back() and size() - 1 below need an entry.
    if (Items.empty()) return;
    if (_v < 0) {
        gotoLaterItems_.clear();
        for (const auto& it : Items)
            if (it->v < VMin - AddValue / 2) gotoLaterItems_.push_back(it);
        for (const auto& it : gotoLaterItems_) {
            it->v = Items.back()->v + AddValue;
            std::erase(Items, it);
            Items.push_back(it);
        }
        gotoLaterItems_.clear();
    } else if (_v > 0) {
        gotoFirstItems_.clear();
        // Walks from the back so that wrapped entries keep their order: with a front of 0.3, the
        // entry at 1.1 goes to 0.1 and then the one at 0.9 goes to -0.1.
        for (std::size_t i = Items.size() - 1; i >= 1; --i)
            if (Items[i]->v >= VMax) gotoFirstItems_.push_back(Items[i]);
        for (const auto& it : gotoFirstItems_) {
            it->v = Items.front()->v - AddValue;
            std::erase(Items, it);
            Items.insert(Items.begin(), it);
        }
        gotoFirstItems_.clear();
    }
}

void UI_Control_ScrollFlow::AnimToEnd(float k) {
    AddV = k;
    if (k > 0) Vk = 1;
    else if (k < 0) Vk = -1;
    else return;
    Vtotal = 0;
    _anim = true;
}

void UI_Control_ScrollFlow::ToLaster(UI_Control_ScrollFlow_Item* item) {
    if (!item || Items.empty()) return;
    ItemRef ref(item);
    // Read before the erase, which would leave no back() if item were the only entry.
    item->v = Items.back()->v + AddValue;
    std::erase(Items, ref);
    Items.push_back(ref);
}

void UI_Control_ScrollFlow::OnBeginDrag(engine::PointerEventData& e) {
    start_point_ = e.position;
    add_vect_ = engine::Vector2::Zero();
    // Stops a running snap so that Update does not move the list against the pointer; MoveEnd is
    // not raised for it.
    _anim = false;
}

void UI_Control_ScrollFlow::OnDrag(engine::PointerEventData& e) {
    add_vect_ = e.position - start_point_;
    if (Width == 0) return;
    lastStep_ = e.delta.x / Width;
    DragAll(lastStep_);
    Check(lastStep_);
}

void UI_Control_ScrollFlow::OnEndDrag(engine::PointerEventData&) {
    float k = 0;
    for (const auto& it : Items) {
        if (it.IsNone() || it->v < VMin) continue;
        // r is how far the entry is past its step: at 0.35 it is 0.05, so a drag to the right goes
        // on by 0.15 to 0.5 and one to the left by 0.05 to 0.3.
        float r = AddValue != 0 ? std::fmod(it->v - VMin, AddValue) : 0;
        k = add_vect_.x >= 0 ? AddValue - r : -r;
        break;
    }
    add_vect_ = engine::Vector2::Zero();
    AnimToEnd(k);
}

void UI_Control_ScrollFlow::OnPointerClick(engine::PointerEventData& e) {
    // An offset still set and longer than one unit means this press was a drag, not a tap.
    if (add_vect_.SqrMagnitude() > 1) return;
    engine::GameObject* pressed = e.rawPointerPress.Get();
    if (!pressed) pressed = e.pointerPress.Get();
    if (!pressed) return;
    if (auto* item = pressed->GetComponent<UI_Control_ScrollFlow_Item>()) AnimToEnd(kMiddle - item->v);
}

void UI_Control_ScrollFlow::Start() { AnimToEnd(-1); }

void UI_Control_ScrollFlow::Update() {
    if (!_anim) return;
    CurrentV = engine::Time::deltaTime() * _anim_speed * Vk * 0.5f;
    VT = Vtotal + CurrentV;
    if ((Vk > 0 && VT >= AddV) || (Vk < 0 && VT <= AddV)) {
        _anim = false;
        // The last step lands exactly on the target.
        CurrentV = AddV - Vtotal;
    }
    DragAll(CurrentV);
    // With Items in rising v, the last match wins, so of 0.3, 0.5 and 0.7 the entry at 0.5 is
    // current.
    for (const auto& it : Items)
        if (it && it->v - kMiddle < kCurrentBand) Current = it;
    Check(CurrentV);
    Vtotal = VT;
    if (!_anim) RaiseMoveEnd();
}

void UI_Control_ScrollFlow::LateUpdate() {
    sortValues_.clear();
    for (const auto& it : Items) {
        if (it.IsNone() || it->v < 0.1f || it->v > 0.9f) continue;
        auto pos = std::find_if(sortValues_.begin(), sortValues_.end(),
                                [&](const ItemRef& s) { return s->sv > it->sv; });
        sortValues_.insert(pos, it);
    }
    for (std::size_t i = 0; i < sortValues_.size(); ++i)
        sortValues_[i]->transform()->SetSiblingIndex(static_cast<int>(i));
    sortValues_.clear();
}

void UI_Control_ScrollFlow::DragAll(float value) {
    std::erase_if(Items, [](const ItemRef& r) { return r.IsNone(); });
    for (const auto& it : Items) it->Drag(value);
}

void UI_Control_ScrollFlow::RaiseMoveEnd() {
    if (MoveEnd) MoveEnd(Current.Get());
}
