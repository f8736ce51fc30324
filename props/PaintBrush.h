// What the three brushes share. A brush signs in with its box when it starts;
// a click flips isChoosed and hands the new value to the box. A chosen brush
// stands raised above where it started.
#pragma once

#include <functional>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"

template <class Self, class Box, class Size>
class PaintBrush : public engine::Component {
public:
    engine::Ref<Box> myPainter;
    Size brushSize{};
    engine::Color color = engine::Color::White();
    engine::Vector3 startLocalPos;
    bool isChoosed = false;

    // Signs in with the box, notes the resting place and subscribes to clicks.
    void Start() override {
        startLocalPos = transform()->localPosition();
        if (!myPainter) {
            engine::LogWarning(gameObject()->name() + ": the brush has no brush box; clicks choose nothing");
        } else {
            myPainter->brushes.push_back(engine::Ref<Self>(static_cast<Self*>(this)));
        }
        Subscribe();
    }

    virtual void SetChoose(bool choosed) {
        isChoosed = choosed;
        engine::Vector3 p = startLocalPos;
        if (choosed) p.y += Self::kRaise;
        transform()->SetLocalPosition(p);
    }

protected:
    virtual void Subscribe() = 0;
    virtual void OnClicked() { Toggle(); }
    // A click listener that does nothing once the brush is gone.
    std::function<void()> ClickListener() {
        engine::Ref<Self> self(static_cast<Self*>(this));
        return [self] {
            if (PaintBrush* b = self.Get()) b->OnClicked();
        };
    }
    // Listens to the UI button on the brush's own object; false when it has none.
    bool ListenToButton() {
        auto* button = gameObject()->template GetComponent<engine::Button>();
        if (button) button->onClick.AddListener("PaintBrush", ClickListener());
        return button != nullptr;
    }
    void Toggle() {
        isChoosed = !isChoosed;
        if (Box* box = myPainter.Get()) box->ChooseBrush(static_cast<Self*>(this), isChoosed);
    }
};
