/*
 * Runs the UI of one engine: it lays out rects, rebuilds graphics and turns touches or the mouse
 * into pointer events. UpdateCanvases goes through the live root canvases, using a cached flat
 * plan of each tree, and raises layoutPass_ only when something differs from the pass before.
 * RebuildGraphics reads that number and the sizes stamped with it, so it has to follow a layout
 * pass. Dispatch casts each pointer against the registered raycasters and carries press, hover,
 * drag and release state in pointers_ from frame to frame. Handlers may destroy objects at any
 * step, so objects are held through Ref and looked up again after calls.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/UiDebugPaint.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Applies only while no event system is active; otherwise the event system's own threshold is
// used.
constexpr int kDefaultDragThreshold = 10;
// Parent index in a layout plan of the canvas's own children.
constexpr int kRootParent = -2;
// How many layout nodes ahead the walk prefetches.
constexpr std::size_t kLayoutLookahead = 6;
// Two presses on the same object within this time count as one more click.
constexpr double kMultiClickTime = 0.3;

// Dead entries are cleared only when something is really added. The order of registration is kept,
// and currentEventSystem and the canvas comparison in UpdateCanvases depend on it.
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T* item) {
    for (const auto& r : list)
        if (r.Get() == item) return;
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    list.emplace_back(item);
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}

// A snapshot, so code called from a loop over it may register or unregister items without
// upsetting the loop. The pointers are plain ones and hold only until an object is destroyed.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const auto& r : list)
        if (T* p = r.Get()) out.push_back(p);
    return out;
}

// ---- handler lookup: enabled components of active objects only ----

template <class I>
bool HasHandler(const GameObject* o) {
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// Searches from the object itself upwards and returns the nearest one with a handler, or null.
template <class I>
GameObject* GetEventHandler(GameObject* o) {
    for (; o; o = o->parent())
        if (HasHandler<I>(o)) return o;
    return nullptr;
}

template <class I, class F>
bool Execute(GameObject* o, F&& call) {
    if (!o) return false;
    // Targets are collected as Refs before the first call, because a handler may add, disable or
    // destroy components of this object. Each one is checked again just before its turn.
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (auto& r : targets) {
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        call(*dynamic_cast<I*>(c));
        any = true;
    }
    return any;
}

template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* o, F&& call) {
    GameObject* h = GetEventHandler<I>(o);
    if (h) Execute<I>(h, call);
    return h;
}

// Walks up from a and looks for each step in b's chain, so the first match is the deepest shared
// ancestor. The result is null when either side is null or the two share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

bool IsOverlayHit(const RaycastResult& h) { return !h.eventCamera; }

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    engine.AddSystem(Phase::Start, [this] { UpdateCanvases(); });
    // Layout runs again here so that changes made since the start phase are drawn in the same
    // frame, and it must come before the rebuild that reads its sizes.
    engine.AddSystem(Phase::Render, [this] {
        UpdateCanvases();
        RebuildGraphics();
    });
    InputSystem::Get().SetDispatcher(InputSystem::Dispatcher::UI, [this] { Dispatch(); });
    InstallUiDebugPainter();
}

UiSystem::~UiSystem() {
    // The dispatcher's lambda holds `this`, so it must be taken out before this object goes.
    // FindService may return null, in which case there is nothing to detach from.
    if (auto* input = engine_.FindService<InputSystem>())
        input->SetDispatcher(InputSystem::Dispatcher::UI, nullptr);
}

UiSystem& UiSystem::Get() { return Engine::Current().GetService<UiSystem>(); }
UiSystem* UiSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindService<UiSystem>() : nullptr;
}

void UiSystem::RegisterCanvas(Canvas* c) {
    AddUnique(canvases_, c);
    // The version rises even if the canvas was already listed; that costs at most one more walk
    // over the graphics in RebuildGraphics.
    ++listVersion_;
}
void UiSystem::UnregisterCanvas(Canvas* c) {
    RemoveItem(canvases_, c);
    ++listVersion_;
}
void UiSystem::RegisterGraphic(Graphic* g) {
    AddUnique(graphics_, g);
    ++listVersion_;
}
void UiSystem::UnregisterGraphic(Graphic* g) {
    RemoveItem(graphics_, g);
    ++listVersion_;
}
// Raycasters and event systems leave listVersion_ alone, as neither list plays a part in the
// graphic rebuild.
void UiSystem::RegisterRaycaster(GraphicRaycaster* r) { AddUnique(raycasters_, r); }
void UiSystem::UnregisterRaycaster(GraphicRaycaster* r) { RemoveItem(raycasters_, r); }
void UiSystem::RegisterEventSystem(EventSystem* e) { AddUnique(eventSystems_, e); }
void UiSystem::UnregisterEventSystem(EventSystem* e) { RemoveItem(eventSystems_, e); }

EventSystem* UiSystem::currentEventSystem() const {
    // The first active one in order of registration wins.
    for (EventSystem* e : Live(eventSystems_))
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

int UiSystem::dragThreshold() const {
    EventSystem* e = currentEventSystem();
    return e ? std::max(0, e->pixelDragThreshold) : kDefaultDragThreshold;
}

// ---- layout ----

void UiSystem::UpdateCanvases() {
    // Groups go first, since the layout below has to see the rects they set.
    if (auto* groups = engine_.FindService<LayoutRebuilder>()) groups->RebuildDirty();
    // A pass starts on the assumption that nothing changed and keeps the old number until NewPass
    // is called.
    passNumbered_ = false;
    passPlans_.clear();
    passCanvases_.clear();
    // Erasing shifts the plans, so it has to happen before any index goes into passPlans_. The
    // very first pass takes a number in any case.
    if (std::erase_if(plans_, [](const LayoutPlan& p) { return !p.canvas; }) > 0 || layoutPass_ == 0) NewPass(nullptr, 0);
    for (Canvas* c : Live(canvases_)) {
        // Elements under a nested canvas are not lost: the plan of the root canvas walks through
        // them.
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Handle();
        // The scaler and the placement come before the root's rect is read, because Layout uses
        // that rect as the parent of the top elements.
        c->Place();
        Transform* root = c->transform();
        LayoutPlan& plan = PlanFor(c);
        // Another canvas in this place than in the pass before: elements may have left.
        std::size_t k = passCanvases_.size();
        if (k >= lastPassCanvases_.size() || lastPassCanvases_[k] != c->Id()) NewPass(nullptr, 0);
        passCanvases_.push_back(c->Id());
        Layout(plan, root->rect() ? RectTransform::GetRect(root) : Rect{});
        // Kept as an index, since PlanFor may grow plans_ for a later canvas and move its
        // contents. It is added only after Layout, which is why NewPass gets the plan in progress
        // separately.
        passPlans_.push_back(static_cast<std::size_t>(&plan - plans_.data()));
    }
    // Catches canvases that dropped off the end: going from A, B to just A gives no mismatch
    // inside the loop.
    if (passCanvases_.size() != lastPassCanvases_.size()) NewPass(nullptr, 0);
    lastPassCanvases_.swap(passCanvases_);
}

void UiSystem::NewPass(const LayoutPlan* current, std::size_t laidSoFar) {
    // At most one new number per pass, however many changes are found.
    if (passNumbered_) return;
    passNumbered_ = true;
    ++layoutPass_;
    auto restamp = [this](const LayoutPlan::Node& n) {
        n.data->seen.pass = layoutPass_;
        n.data->seen.size = {n.rect.width, n.rect.height};
    };
    // Nodes visited earlier in this pass were skipped under the old number and would now look out
    // of date. If the first canvas has 10 nodes and the first change is at index 4 of the second,
    // those 10 and nodes 0 to 3 are stamped here, and Layout stamps the rest.
    for (std::size_t p : passPlans_)
        for (const LayoutPlan::Node& n : plans_[p].nodes) restamp(n);
    if (current)
        for (std::size_t i = 0; i < laidSoFar; ++i) restamp(current->nodes[i]);
}

UiSystem::LayoutPlan& UiSystem::PlanFor(Canvas* c) {
    auto it = std::find_if(plans_.begin(), plans_.end(), [c](const LayoutPlan& p) { return p.canvas.Get() == c; });
    if (it == plans_.end()) {
        plans_.push_back({Ref<Canvas>(c), 0, {}});
        it = std::prev(plans_.end());
    }
    // Any change of the tree version rebuilds the whole plan. The new nodes have `laid` unset, so
    // each of them is laid out afresh.
    if (it->tree != engine_.treeVersion()) {
        it->nodes.clear();
        Plan(c->gameObject(), kRootParent, it->nodes);
        it->tree = engine_.treeVersion();
    }
    return *it;
}

// Lists the tree depth first, parents before children. For a canvas with A, and B inside A, A gets
// index 0 with the canvas as parent and B gets index 1 with parent 0. An inactive child cuts off
// its whole subtree.
void UiSystem::Plan(GameObject* o, int parentIndex, std::vector<LayoutPlan::Node>& out) {
    for (const auto& child : o->children()) {
        if (!child->activeInHierarchy()) continue;
        Transform* t = child->transform();
        // Stays -1 for an object without a rect, so its children are laid out against an empty
        // rect and not against a rect further up.
        int index = -1;
        if (t->rect()) {
            LayoutPlan::Node n;
            n.t = t;
            n.data = t->rect();
            n.parent = parentIndex;
            n.owner = child->Id();
            out.push_back(n);
            index = static_cast<int>(out.size()) - 1;
        }
        Plan(child.get(), index, out);
    }
}

// The layout compares a rect's five leading vectors as one block.
static_assert(offsetof(RectData, anchorMin) == 0 && offsetof(RectData, sizeDelta) == 8 * sizeof(float));

// Whether a laid-out node would come out the same: its rect fields, its own
// transform and its parent's rect are as the last layout left them.
bool UiSystem::SameInputs(const LayoutPlan::Node& n, const RectData& r, const Rect& parent) {
    // The five vectors lie in a row in RectData; compared by their bytes, a
    // change of sign of a zero lays the node out again, which is harmless.
    return n.stamp == n.t->localStamp() && r.seen.owner == n.owner && n.parentRect == parent &&
           std::memcmp(n.fields, &r.anchorMin, sizeof n.fields) == 0;
}

// Parents come before their children in the plan, so each element's parent
// rect is already at hand: one step per element, as the tree walk did.
void UiSystem::Layout(LayoutPlan& plan, Rect rootRect) {
    bool rootHasRect = plan.canvas->transform()->rect() != nullptr;
    for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
        LayoutPlan::Node& n = plan.nodes[i];
        // The elements lie apart in memory: ask for the next ones' lines early,
        // so their loads overlap instead of queueing behind each other.
        if (i + kLayoutLookahead < plan.nodes.size()) {
            const LayoutPlan::Node& ahead = plan.nodes[i + kLayoutLookahead];
            // Prefetching is only a hint and changes no result; the `seen` record is asked for
            // separately from the start of the rect data.
            __builtin_prefetch(ahead.t);
            __builtin_prefetch(ahead.data);
            __builtin_prefetch(&ahead.data->seen.pass);
        }
        Rect parent{};
        if (n.parent >= 0) parent = plan.nodes[static_cast<std::size_t>(n.parent)].rect;
        else if (n.parent == kRootParent && rootHasRect) parent = rootRect;
        RectData& r = *n.data;
        bool same = n.laid && SameInputs(n, r, parent);
        // As long as no number is taken, unchanged nodes are passed over without a write. The
        // first node that differs takes the number for the pass; from there on even unchanged
        // nodes are stamped, though not computed again.
        if (!passNumbered_) {
            // Left as the pass before left it: nothing to write.
            if (same && r.seen.pass == layoutPass_) continue;
            NewPass(&plan, i);
        }
        if (!same) {
            // The sync must come before the copies below, because it may change the anchored
            // position or the local position. Copies taken earlier would hold the old values, and
            // the node would look changed in the next pass.
            SyncElement(n.t, r, RectTransform::AnchorReferenceIn(r, parent));
            n.rect = RectTransform::RectIn(r, parent);
            n.laid = true;
            n.parentRect = parent;
            std::memcpy(n.fields, &r.anchorMin, sizeof n.fields);
            n.stamp = n.t->localStamp();
        }
        r.seen.pass = layoutPass_;
        r.seen.size = {n.rect.width, n.rect.height};
    }
}

void UiSystem::SyncElement(Transform* t) {
    RectData* r = t ? t->rect() : nullptr;
    if (!r) return;
    // Works out the reference from the transform itself, as no planned parent rect is at hand
    // outside a layout pass.
    SyncElement(t, *r, RectTransform::AnchorReference(t));
}

// Keeps local = ref + anchoredPosition. With ref (100, 50) and an anchored position of (10, 0),
// local becomes (110, 50); if a tween then moves local to (130, 50), the anchored position becomes
// (30, 0). If both were changed since the last sync, the anchored position wins.
void UiSystem::SyncElement(Transform* t, RectData& rd, Vector2 ref) {
    RectData* r = &rd;
    GameObject* o = t->gameObject();
    Vector3 lp = t->localPosition();
    Vector2 local{lp.x, lp.y};
    RectData::Seen& rec = r->seen;
    // A record with another owner's id says nothing about this object, so its remembered positions
    // are not compared.
    bool first = rec.owner != o->Id();
    bool localWins = first ? (r->anchoredPosition == Vector2{} && local != Vector2{})
                           : (local != rec.local && r->anchoredPosition == rec.anchored);
    if (localWins) {
        r->anchoredPosition = local - ref;
    } else {
        Vector2 want = ref + r->anchoredPosition;
        // The transform is written only when the position really differs, and its z is kept.
        if (want != local) {
            t->SetLocalPosition({want.x, want.y, lp.z});
            local = want;
        }
    }
    // Records the values after either branch, so the next sync doesn't take this one's own writes
    // for a move from outside.
    rec.owner = o->Id();
    rec.local = local;
    rec.anchored = r->anchoredPosition;
}

void UiSystem::RebuildGraphics() {
    // The same pass number left every laid-out size as it was; with the same
    // graphics, all laid out then, and no mark since, none needs a rebuild.
    const std::uint64_t changes = Graphic::changeCount();
    if (graphicsSettled_ && settledPass_ == layoutPass_ && settledList_ == listVersion_ && settledChanges_ == changes)
        return;
    bool allLaid = true;
    for (Graphic* g : Live(graphics_)) {
        if (!g->isActiveAndEnabled()) {
            // An inactive graphic keeps the result unsettled, so the list is walked again next
            // time and the graphic is picked up once it becomes active.
            allLaid = false;
            continue;
        }
        g->RebuildIfNeeded(layoutPass_);
        allLaid = allLaid && g->LaidOutIn(layoutPass_);
    }
    graphicsSettled_ = allLaid;
    settledPass_ = layoutPass_;
    settledList_ = listVersion_;
    // Stores the count read before the loop: a mark made during the rebuilds makes the next count
    // differ and so brings another walk.
    settledChanges_ = changes;
}

// ---- ray casts ----

void UiSystem::SortHits(std::vector<RaycastResult>& hits) {
    // Hits are ranked by overlay before camera, then higher camera depth, higher sorting order,
    // shorter distance and last the hierarchy path.
    auto depthOf = [](const RaycastResult& h) {
        Camera* c = h.eventCamera.Get();
        return c ? c->depth : 0.0f;
    };
    std::stable_sort(hits.begin(), hits.end(), [&](const RaycastResult& a, const RaycastResult& b) {
        bool ao = IsOverlayHit(a), bo = IsOverlayHit(b);
        if (ao != bo) return ao;
        if (!ao && depthOf(a) != depthOf(b)) return depthOf(a) > depthOf(b);
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        // Distance counts only between different raycasters; within one, the hierarchy decides. A
        // child with path {0, 2} comes before its parent {0}, and {1} comes before both.
        bool sameModule = a.module == b.module;
        if (!sameModule && a.distance != b.distance) return a.distance < b.distance;
        // Later in the hierarchy draws later, so it is in front; a parent draws before its children.
        return std::lexicographical_compare(b.hierarchyPath.begin(), b.hierarchyPath.end(),
                                            a.hierarchyPath.begin(), a.hierarchyPath.end());
    });
    for (std::size_t i = 0; i < hits.size(); ++i) hits[i].index = static_cast<int>(i);
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> out;
    // The raycasters add to one shared list, so hits of different canvases are ranked against each
    // other.
    for (GraphicRaycaster* r : Live(raycasters_)) r->RaycastInto(screenPoint, out);
    SortHits(out);
    return out;
}

RaycastResult UiSystem::FirstHit(Vector2 screenPoint) const {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? RaycastResult{} : hits.front();
}

// ---- pointer events ----

const PointerEventData* UiSystem::PointerData(int pointerId) const {
    // A released pointer can still be found here until the next Dispatch erases it.
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void UiSystem::Dispatch() {
    // Counted up before the flag is set, so castEpoch gives each dispatch a non-zero value of its
    // own.
    ++dispatches_;
    dispatching_ = true;
    // Clears the flag on every way out, including an exception from a handler.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{dispatching_};
    // Pointers released in the last dispatch go before any input is read, so a finger id that is
    // used again starts with a fresh entry.
    for (int id : releasedPointers_) pointers_.erase(id);
    releasedPointers_.clear();
    InputSystem& input = InputSystem::Get();
    const auto& touches = input.touches();
    // Copies: a handler may change what the input system holds.
    std::vector<Touch> frame(touches.begin(), touches.end());
    for (const Touch& t : frame) ProcessTouch(t);
    // A finger that vanished without an end still lets go of what it held.
    for (auto& [id, p] : pointers_) {
        if (id < 0) continue;
        // A plain copy: clang 14 cannot capture a structured binding.
        int finger = id;
        bool live =
            std::any_of(frame.begin(), frame.end(), [finger](const Touch& t) { return t.fingerId == finger; });
        if (live) continue;
        // Counts as canceled: pointer-up and end-drag still arrive, but no click and no drop.
        Release(p, nullptr, true);
        HandleEnterExit(p, nullptr);
        // The erase is put off, since the loop is still walking the map.
        releasedPointers_.push_back(id);
    }
    // Touches take precedence: while there is one, or when no mouse is present, the mouse pointer
    // is let go. It later starts as a fresh entry with a zero delta.
    if (frame.empty() && InputFeed::Get().mousePresent)
        ProcessMouse();
    else if (auto it = pointers_.find(-1); it != pointers_.end()) {
        Release(it->second, nullptr, true);
        HandleEnterExit(it->second, nullptr);
        releasedPointers_.push_back(-1);
    }
}

void UiSystem::ProcessTouch(const Touch& t) {
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    auto [it, fresh] = pointers_.try_emplace(t.fingerId);
    PointerEventData& p = it->second;
    p.pointerId = t.fingerId;
    // A new touch has no earlier position to measure from, so the jump to its first point must not
    // count as movement.
    p.delta = fresh || pressed ? Vector2{} : t.position - p.position;
    p.position = t.position;
    p.used = false;
    RaycastResult hit = FirstHit(t.position);
    p.pointerCurrentRaycast = hit;
    // Handlers may destroy objects at once; look the hit up again at each step.
    Ref<GameObject> over = hit.gameObject;
    if (pressed) Press(p, over, hit);
    HandleEnterExit(p, over.Get());
    p.enterEventCamera = hit.eventCamera;
    // Runs before the release, so the last bit of movement reaches the dragged object before its
    // drag ends.
    Drag(p);
    if (released) {
        Release(p, over, t.phase == TouchPhase::Canceled);
        // A lifted finger hovers over nothing, whereas the mouse keeps its hover after the button
        // goes up.
        HandleEnterExit(p, nullptr);
        releasedPointers_.push_back(t.fingerId);
    }
}

void UiSystem::ProcessMouse() {
    InputSystem& input = InputSystem::Get();
    auto [it, fresh] = pointers_.try_emplace(-1);
    PointerEventData& p = it->second;
    p.pointerId = -1;
    Vector2 pos = input.mousePosition();
    p.delta = fresh ? Vector2{} : pos - p.position;
    p.position = pos;
    p.used = false;
    RaycastResult hit = FirstHit(pos);
    p.pointerCurrentRaycast = hit;
    Ref<GameObject> over = hit.gameObject;
    // Only button 0 presses. If it goes down and up in the same frame, both calls run in order and
    // can still make a click.
    if (input.mouseDown(0)) Press(p, over, hit);
    HandleEnterExit(p, over.Get());
    p.enterEventCamera = hit.eventCamera;
    Drag(p);
    if (input.mouseUp(0)) Release(p, over, false);
}

void UiSystem::Press(PointerEventData& p, const Ref<GameObject>& over, const RaycastResult& hit) {
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    p.useDragThreshold = true;
    p.delta = {};
    p.pressPosition = p.position;
    p.pointerPressRaycast = hit;
    p.pressEventCamera = hit.eventCamera;
    // Hover is brought up to date first, so enter handlers run before pointer-down.
    HandleEnterExit(p, over.Get());
    Ref<GameObject> pressedObj = ExecuteHierarchy<IPointerDownHandler>(
        over.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that handles clicks but not pointer-down still counts as pressed; without this,
    // Release would find nothing to click.
    if (!pressedObj) pressedObj = GetEventHandler<IPointerClickHandler>(over.Get());
    double now = engine_.clock().unscaledTime;
    // The time runs from the previous press, not the first: presses at 1.0, 1.2 and 1.4 seconds on
    // one object count 1, 2, 3, and another at 1.8 starts again at 1. Unscaled time keeps the
    // count free of the game's time scale.
    if (pressedObj && pressedObj == p.lastPress && now - p.clickTime < kMultiClickTime)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.lastPress = pressedObj;
    p.clickTime = now;
    p.pointerPress = pressedObj;
    p.rawPointerPress = over;
    // Looked up apart from the pressed object, so a button inside a draggable list can be pressed
    // while the list is what drags.
    GameObject* drag = GetEventHandler<IDragHandler>(over.Get());
    p.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void UiSystem::Drag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.Get();
    if (!drag || !p.pressed) return;
    bool moving = p.delta.SqrMagnitude() > 0;
    if (!moving) return;
    if (!p.dragging) {
        float th = static_cast<float>(dragThreshold());
        // Compares squares to spare a root: at a threshold of 10, a move of (6, 7) gives 85 < 100
        // and waits, while (6, 8) gives 100 and starts the drag.
        if (p.useDragThreshold && (p.position - p.pressPosition).SqrMagnitude() < th * th) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // Set after the call, so OnBeginDrag still sees `dragging` as false.
        p.dragging = true;
    }
    // Once another object drags, the pressed one is let go: no click for it.
    if (p.pointerPress.Get() != drag) {
        Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    // Read again, because the handlers above may have destroyed the object or changed the drag
    // target.
    if (GameObject* d = p.pointerDrag.Get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p); });
}

void UiSystem::Release(PointerEventData& p, const Ref<GameObject>& over, bool canceled) {
    // Makes the call harmless for a pointer that only hovered.
    if (!p.pressed) return;
    Ref<GameObject> pressedObj = p.pointerPress;
    Execute<IPointerUpHandler>(pressedObj.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // A click needs the press and the release to lead to the same object. Pressing one button and
    // letting go over another gives no click, though it may be a drop if a drag is running.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over.Get());
    if (!canceled && pressedObj && pressedObj.Get() == clickHandler && p.eligibleForClick)
        Execute<IPointerClickHandler>(pressedObj.Get(),
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    else if (!canceled && p.pointerDrag && p.dragging)
        ExecuteHierarchy<IDropHandler>(over.Get(), [&](IDropHandler& h) { h.OnDrop(p); });
    // The press is cleared before OnEndDrag, while `dragging` and pointerDrag stay set until after
    // it. OnDrop has already run by then.
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pressed = false;
    if (GameObject* d = p.pointerDrag.Get(); d && p.dragging)
        Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.pointerDrag = nullptr;
}

void UiSystem::HandleEnterExit(PointerEventData& p, GameObject* target) {
    GameObject* old = p.pointerEnter.Get();
    // If the entered object was destroyed, `old` is null while `hovered` may still list its
    // ancestors. In that case the call goes on, so they get their exit.
    if (old == target && (old || p.hovered.empty())) return;
    if (!target || !old) {
        // The list is moved out first, so the pointer already shows an empty hover list while the
        // exit handlers run.
        std::vector<Ref<GameObject>> hovered = std::move(p.hovered);
        p.hovered.clear();
        for (auto& h : hovered)
            Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        p.pointerEnter = nullptr;
        if (!target) return;
        old = nullptr;
    }
    // Only the parts that differ get events: going from B to C, both children of A, sends an exit
    // to B and an enter to C and leaves A alone.
    GameObject* common = CommonRoot(old, target);
    // Chains are taken first: a handler may re-parent or destroy objects of them.
    std::vector<Ref<GameObject>> leaving, entering;
    for (GameObject* o = old; o && o != common; o = o->parent()) leaving.emplace_back(o);
    for (GameObject* o = target; o && o != common; o = o->parent()) entering.emplace_back(o);
    p.pointerEnter = target;
    for (auto& r : leaving) {
        Execute<IPointerExitHandler>(r.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        std::erase_if(p.hovered, [&](const Ref<GameObject>& h) { return h == r; });
    }
    // Enter runs from the target outwards, and each object joins `hovered` only after its handlers
    // have run.
    for (auto& r : entering) {
        Execute<IPointerEnterHandler>(r.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
        p.hovered.push_back(r);
    }
}

}  // namespace engine
