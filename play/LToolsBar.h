// The toolbar: a strip at the screen edge that slides open and shut, with
// one row per collected tool in a scroll view, newest on top. It closes by
// itself 10 s after the last touch or change, and its button pulses when a
// tool arrives while it is closed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "frame/LToolsEnum.h"
#include "frame/MonoSingleton.h"
#include "frame/SceneNameType.h"

class LToolItem;

class LToolsBar : public MonoSingleton<LToolsBar> {
public:
    static constexpr const char* kRowPoolKey = "LtoolItem";
    static constexpr const char* kToyPath = "LToy";
    static constexpr float kOpenX = 200;
    static constexpr float kAutoCloseSeconds = 10;

    engine::Ref<engine::GameObject> lToolItenObj;
    engine::Ref<engine::Button> openClose_Btn;
    std::shared_ptr<engine::Sprite> openBtn_Spr, closeBtn_Spr;
    bool isOpen = false;
    engine::Tween open_Tween, close_Tween;
    engine::Ref<engine::Image> openCloseBtn_Img;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<LToolItem>> toolsInLBar;
    engine::Ref<engine::GameObject> toy;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Collider> this_Coll;
    engine::Tween btnScale_Tween;
    float lToolItemHeight = 0;
    engine::Coroutine closeBanshi_Corotine;

    // Finds its parts, starts the arrow hints, follows the button, its own
    // touches and location entries, and builds the rows of the tools in the bar.
    void Start() override;
    void OnDestroy() override;

    LToolItem* InitLTools(LToolsEnum tool);
    // A new row on top; pulses the button while the bar is closed.
    void PutInBar(LToolsEnum tool);
    // Takes the tool's first row out of the list and off the bar (it stays live).
    void PutOutBar(LToolsEnum tool);
    // Takes the tool's first row out and hands it back to the pool.
    void DestroyLtoolItem(LToolsEnum tool);
    void OpenCloseBan(bool isToOpened, bool isPlaySound, float duration);
    // Hiding closes the bar at once, silently.
    void ShowHideLToolBan(bool isShow);
    // Restarts the auto-close and sizes the content to the rows.
    void Fit();
    void CloseBanshi_Coro();
    void SetScrollCanUse(bool canUse);
    static bool LToolItemCanDrag(LToolsEnum tool);

    // The tools of the rows, top to bottom as shown.
    std::vector<LToolsEnum> ShownTools() const;
    float AnchoredX() const;

private:
    void OnLoadSceneDone(SceneNameType location);
    engine::Transform* ButtonTf() const;
    int RowIndex(LToolsEnum tool) const;
    bool started_ = false;
};
