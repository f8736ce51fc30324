// A location with the bundled toolbar, tool table, dragged-out copy and
// effect templates, driven through the input feed. Tool states are set in
// the record before Bar() builds the toolbar.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/asset/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/UI.h"
#include "frame/GameObjectPool.h"
#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"
#include "play/LToolItem.h"
#include "play/LToolTarget.h"
#include "play/LToolsBar.h"
#include "play/LtoolGlobal.h"
#include "play/MoveCam.h"
#include "play/ToyCollect.h"
#include "play/Vessel.h"
#include "play/Registration.h"
#include "tests/play/TouchWorld.h"

// Tests build on this in a fixed order: SetState, then Bar(), then Open(), then touches. Open(),
// Row() and DragRow() read `bar`, which is empty until Bar() has run.
class ToolsWorld : public TouchWorld {
protected:
    engine::Ref<LToolsBar> bar;

    // TouchWorld's set-up, with the clips and templates in place before the boot.
    void SetUp() override {
        RegisterPlayCore();
        // Calls PlayWorld's set-up directly, passing over TouchWorld's, because the files below
        // must be in place when Boot() runs. A step added to TouchWorld's set-up therefore has to
        // be added here as well.
        PlayWorld::SetUp();
        assets->Clip("Sounds/collectLtool", 1);
        for (const char* rel : {"UI/LToolCanvas.prefab.json", "UI/LtoolItem.prefab.json", "LToy.prefab.json",
                                "Effect/StarMove.prefab.json", "Effect/LToyHint.prefab.json",
                                "Effect/ShowSpecial.prefab.json", "Tables/LTools.csv", "Pictures/button.png",
                                "Pictures/logo.png"})
            CopyBundled(rel);
        active = {SceneNameType::ElvesHole};
        Boot();
        TouchFrame::Instance();
        Frame();
        LtoolGlobal* table = Obj("LtoolGlobal")->AddComponent<LtoolGlobal>();
        table->textAsset = engine::Resources::Get().Load<engine::TextAsset>("Tables/LTools");
        table->sceneLToyHintObj = engine::Resources::Get().LoadTemplate("Effect/LToyHint");
    }
    void TearDown() override {
        // The hook is static and tests give it lambdas that refer to their own locals, so it is
        // cleared before the next test can call it.
        LToolItem::showHint = nullptr;
        TouchWorld::TearDown();
    }

    // Copies one bundled resource to the same relative path under the test's own directory,
    // creating folders as needed. A missing source throws, so set-up stops there instead of
    // failing later on an absent template.
    void CopyBundled(const std::string& rel) {
        std::filesystem::path to = dir / "Resources" / rel;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::filesystem::path(PP_ASSETS_DIR) / "Resources" / rel, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Writes straight into the record and raises no event, so a toolbar that is already built
    // keeps its rows until it is told of the change.
    void SetState(LToolsEnum tool, LToolStatesEnum s) { Data()->State(tool) = s; }
    LToolStatesEnum State(LToolsEnum tool) { return Data()->State(tool); }

    // The toolbar as the game scene places it, started.
    LToolsBar* Bar() {
        engine::GameObject* canvas = engine::object::Instantiate(engine::Resources::Get().LoadTemplate("UI/LToolCanvas"));
        // The canvas uses the same camera as ScreenOf(), so a row's computed pixel is where a
        // touch reaches it.
        canvas->GetComponent<engine::Canvas>()->SetWorldCamera(cam.Get());
        bar = canvas->GetComponentInChildren<LToolsBar>();
        Frame();
        Frame();
        return bar.Get();
    }
    void Open() {
        bar->OpenCloseBan(true, false, 0.3f);
        // Outlasts the 0.3 second slide, so the rows are at rest when their screen positions are
        // read.
        e.StepSeconds(0.4f);
    }
    void Seconds(float s) { e.StepSeconds(s); }

    // Returns null when the tool has no row. DragRow() uses the result unchecked, so the tool must
    // be in the bar.
    LToolItem* Row(LToolsEnum tool) {
        for (const auto& r : bar->toolsInLBar)
            if (r && r->toolsEnum == tool) return r.Get();
        return nullptr;
    }
    engine::Vector2 ScreenOf(engine::Transform* t) { return engine::Vector2(cam->WorldToScreenPoint(t->position())); }

    // Presses the tool's row, drags `dx` pixels right in one move, then to
    // `to`, and lets go there.
    void DragRow(LToolsEnum tool, float dx, engine::Vector2 to) {
        engine::Vector2 at = ScreenOf(Row(tool)->transform());
        Touch(0, engine::TouchPhase::Began, at);
        // `dx` must exceed the bar's 150 pixel limit for the tool to come out. `to` is in screen
        // pixels, so world points go through Px() first.
        Touch(0, engine::TouchPhase::Moved, {at.x + dx, at.y});
        Touch(0, engine::TouchPhase::Moved, to);
        Touch(0, engine::TouchPhase::Ended, to);
    }

    // A container of `kind` in the current location with a 2D box.
    Vessel* Container(const std::string& name, _MyTitleEnum kind, engine::Vector3 pos, engine::Vector2 size,
                      int maxCount = 1) {
        engine::GameObject* o = Obj(name, LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        Vessel* v = o->AddComponent<Vessel>();
        v->Mytitle = kind;
        // With 0 the container has no room even while empty.
        v->maxCount = maxCount;
        return v;
    }

    // Lists the clips played since the trace was last cleared, oldest first, so back() is the
    // latest one and needs at least one play.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            if (r.value("op", "") == "play") out.push_back(r.value("clip", ""));
        return out;
    }
    static int PrefWrites() { return static_cast<int>(engine::Trace::Get().OfKind("pref").size()); }
};
