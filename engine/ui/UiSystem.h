// The UI layer's per-engine state and frame work:
//  - before input (start phase) and again before drawing (render phase):
//    layout groups whose children changed, canvas scalers, canvas
//    placement, and the rect layout of every element under an active canvas;
//  - in the input phase, after the collider dispatcher: pointer events;
//  - in the render phase: mesh rebuilds of dirty graphics.
//
// Rect layout keeps a transform's local x and y in line with its rect: the
// pivot sits at the anchor reference plus the anchored position. When only
// the local position was moved since the last layout (a tween, a re-parent,
// game code), the anchored position follows it; otherwise the local position
// follows the rect. The first time an element is seen the rect wins, unless
// its anchored position is zero and its local position is not.
#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class GraphicRaycaster;
struct Touch;

class UiSystem : public Service {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    // The current engine's; created on first use.
    static UiSystem& Get();
    // The current engine's when it exists (for disable and destroy hooks).
    static UiSystem* Find();

    // Idempotent; entries of destroyed components drop out on their own.
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    void RegisterGraphic(Graphic* g);
    void UnregisterGraphic(Graphic* g);
    void RegisterRaycaster(GraphicRaycaster* r);
    void UnregisterRaycaster(GraphicRaycaster* r);
    void RegisterEventSystem(EventSystem* e);
    void UnregisterEventSystem(EventSystem* e);
    EventSystem* currentEventSystem() const;
    // Bumped when a canvas or graphic registers or leaves.
    std::uint64_t listVersion() const { return listVersion_; }
    // Non-zero inside one pointer dispatch: ray casts with the same value may
    // share their walk of a canvas while nothing else changed.
    std::uint64_t castEpoch() const { return dispatching_ ? dispatches_ : 0; }

    // Scalers, placement and rect layout of every active root canvas.
    void UpdateCanvases();
    // One element's rect against its local position (see above).
    void SyncElement(Transform* t);
    // Rebuilds the meshes of active graphics that are dirty or resized; runs
    // right after a layout pass, whose sizes it reads.
    void RebuildGraphics();

    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Front to back; see EventSystem::RaycastAll.
    static void SortHits(std::vector<RaycastResult>& hits);

    const PointerEventData* PointerData(int pointerId) const;
    int dragThreshold() const;

    // One dispatch of pointer events (the input phase runs it each frame).
    void Dispatch();

    // A rect whose `seen.pass` equals it was laid out by the newest pass and
    // its `seen.size` is its current size until anything else runs. A pass
    // that finds every element and canvas as the one before left them keeps
    // the number, so unchanged rects are not written again.
    std::uint64_t layoutPass() const { return layoutPass_; }

private:
    // A root canvas's active rect elements in walk order, each with the index
    // of its parent element (-1: the parent has no rect; -2: the canvas), kept until the tree changes.
    struct LayoutPlan {
        Ref<Canvas> canvas;
        std::uint64_t tree = 0;
        struct Node {
            Transform* t = nullptr;
            RectData* data = nullptr;  // t's rect, made once and kept for the object's life
            int parent = -1;
            Rect rect;
            // What the last layout of this node read and left behind; equal
            // inputs give equal outputs, so the node is skipped. Compared,
            // not flagged, because rect fields are written directly.
            bool laid = false;
            std::uint64_t owner = 0;  // the object's id
            std::uint64_t stamp = 0;  // the transform's own stamp after the sync
            Rect parentRect;
            float fields[10] = {};  // anchors, pivot, anchored position, size delta
        };
        std::vector<Node> nodes;
    };
    LayoutPlan& PlanFor(Canvas* c);
    void Plan(GameObject* o, int parentIndex, std::vector<LayoutPlan::Node>& out);
    void Layout(LayoutPlan& plan, Rect rootRect);
    // Gives the running pass a new number; the nodes it already visited
    // (earlier canvases, and the first `laidSoFar` of `current`) take it too.
    void NewPass(const LayoutPlan* current, std::size_t laidSoFar);
    static bool SameInputs(const LayoutPlan::Node& n, const RectData& r, const Rect& parent);
    void SyncElement(Transform* t, RectData& r, Vector2 anchorReference);
    void ProcessTouch(const Touch& t);
    void ProcessMouse();
    void Press(PointerEventData& p, const Ref<GameObject>& over, const RaycastResult& hit);
    void Release(PointerEventData& p, const Ref<GameObject>& over, bool canceled);
    void Drag(PointerEventData& p);
    void HandleEnterExit(PointerEventData& p, GameObject* target);
    RaycastResult FirstHit(Vector2 screenPoint) const;

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Graphic>> graphics_;
    std::vector<Ref<GraphicRaycaster>> raycasters_;
    std::vector<Ref<EventSystem>> eventSystems_;
    std::uint64_t listVersion_ = 1;
    std::uint64_t layoutPass_ = 0;
    std::vector<LayoutPlan> plans_;
    // The running pass: whether it took a new number, the plans it laid out
    // (indices into plans_) and their canvases' ids, and those of the pass before.
    bool passNumbered_ = false;
    std::vector<std::size_t> passPlans_;
    std::vector<std::uint64_t> passCanvases_, lastPassCanvases_;
    std::uint64_t dispatches_ = 0;
    bool dispatching_ = false;
    // What the last render pass's graphic rebuild saw (see RebuildGraphics).
    bool graphicsSettled_ = false;
    std::uint64_t settledPass_ = 0, settledList_ = 0, settledChanges_ = 0;
    std::map<int, PointerEventData> pointers_;
    std::vector<int> releasedPointers_;
};

}  // namespace engine
