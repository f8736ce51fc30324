/*
 * Binds an entry to its list and moves it: Init stores the list and the image's starting colour,
 * then each Drag adds to v and derives position, alpha and scale from the new total.
 */
#include "frame/UI_Control_ScrollFlow_Item.h"

#include "frame/UI_Control_ScrollFlow.h"

void UI_Control_ScrollFlow_Item::Init(UI_Control_ScrollFlow* flow) {
    parent = engine::Ref<UI_Control_ScrollFlow>(flow);
    rect = engine::Ref<engine::GameObject>(gameObject());
    img = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    // Drag replaces only the alpha of this colour, so fading does not build up.
    if (engine::Image* i = img.Get()) color_ = i->color();
}

void UI_Control_ScrollFlow_Item::Drag(float value) {
    v += value;
    UI_Control_ScrollFlow* flow = parent.Get();
    if (!flow) return;
    engine::Transform* t = transform();
    p_ = t->localPosition();
    p_.x = flow->GetPosition(v);
    t->SetLocalPosition(p_);
    if (engine::Image* i = img.Get()) {
        engine::Color c = color_;
        c.a = flow->GetApa(v);
        i->SetColor(c);
    }
    sv = flow->GetScale(v);
    s_ = engine::Vector3(sv, sv, 1);
    t->SetLocalScale(s_);
}
