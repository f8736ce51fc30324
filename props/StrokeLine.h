// A new stroke line for the line painters: a "Line" child of `parent`,
// drawn above the earlier ones at `sortingOrder`.
#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

inline engine::LineRenderer* NewStrokeLine(engine::Transform* parent, int sortingOrder,
                                           const std::shared_ptr<engine::Material>& material, engine::Color color,
                                           float width) {
    engine::GameObject* go = engine::Engine::Current().CreateObject("Line", parent);
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->sortingOrder = sortingOrder;
    if (material) line->SetSharedMaterial(material);
    line->startColor = line->endColor = color;
    line->startWidth = line->endWidth = width;
    line->numCapVertices = 2;
    line->numCornerVertices = 2;
    return line;
}
