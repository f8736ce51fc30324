// Single-coordinate setters, bounds tests that ignore depth, and component lookup.
#pragma once

#include "engine/core/Core.h"

class MyUtil {
public:
    static void SetX(engine::Transform* tran, float x);
    static void SetY(engine::Transform* tran, float y);
    static void SetZ(engine::Transform* tran, float z);
    static void SetLocalX(engine::Transform* tran, float x);
    static void SetLocalY(engine::Transform* tran, float y);
    static void SetLocalZ(engine::Transform* tran, float z);

    // `targetBounds` moved to the centre z of `bounds` (size kept), then the box test.
    static bool Intersects_IgnoreZ(const engine::Bounds& bounds, engine::Bounds targetBounds);
    // The point with its z replaced by the centre z of `bounds`, then the box test.
    static bool Contains_IgnoreZ(const engine::Bounds& bounds, engine::Vector3 point);

    static engine::Vector3 GetUpPoint(const engine::Bounds& bounds);
    static engine::Vector3 GetDownPoint(const engine::Bounds& bounds);

    // Keeps the colour, sets its alpha. Works on any picture, image or text
    // that has a `color` field or `color()` / `SetColor()`.
    template <class R>
    static void SetColorA(R* SR, float alpha) {
        if (!SR) {
            engine::LogWarning("MyUtil.SetColorA: the picture is none");
            return;
        }
        if constexpr (requires { SR->color.a; }) {
            SR->color.a = alpha;
        } else {
            engine::Color c = SR->color();
            c.a = alpha;
            SR->SetColor(c);
        }
    }

    template <class T>
    static T* AddOrGetComponent(engine::GameObject* source) {
        if (!source) {
            engine::LogWarning("MyUtil.AddOrGetComponent: the object is none");
            return nullptr;
        }
        if (T* c = source->GetComponent<T>()) return c;
        return source->AddComponent<T>();
    }
};
