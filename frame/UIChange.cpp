/*
 * Sets an absolute scale on enter and exit, so leaving gives scale one whatever it was before.
 */
#include "frame/UIChange.h"

void UIChange::OnPointerEnter(engine::PointerEventData&) {
    transform()->SetLocalScale(engine::Vector3(kHoverScale, kHoverScale, kHoverScale));
}

void UIChange::OnPointerExit(engine::PointerEventData&) { transform()->SetLocalScale(engine::Vector3::One()); }
