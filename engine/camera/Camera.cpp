/*
 * Finds the scene's cameras and converts points between world, viewport and screen space. Cameras
 * enter a per-engine list that sorts itself when read after a change, and main and allCameras pick
 * from its live entries. The conversions all pass through viewport space, where 0..1 spans the
 * camera's clipped rect: pixelRect links it to the screen, and the transform with the projection
 * settings links it to the world. Screen reads and writes the input feed's state, falling back to
 * defaults for reads and doing nothing for writes when no engine runs.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"

namespace engine {

namespace {
// Read by the screen facades when no engine runs: the default screen.
const ScreenState kNoScreen;

const ScreenState& Read(const char* facade) {
    return Engine::CurrentFor(facade) ? InputFeed::Get().screen : kNoScreen;
}
ScreenState* Write(const char* facade) {
    return Engine::CurrentFor(facade) ? &InputFeed::Get().screen : nullptr;
}
}  // namespace

int Screen::width() { return Read("Screen.width").width; }
int Screen::height() { return Read("Screen.height").height; }
Rect Screen::safeArea() { return Read("Screen.safeArea").safeArea; }
int Screen::orientation() { return Read("Screen.orientation").orientation; }
void Screen::Set(int w, int h) {
    if (ScreenState* s = Write("Screen.Set")) {
        // At least one pixel each way, so a full viewport never has an empty pixel rect to divide
        // by.
        s->width = std::max(1, w);
        s->height = std::max(1, h);
    }
}
void Screen::SetSafeArea(Rect r) {
    if (ScreenState* s = Write("Screen.safeArea")) s->safeArea = r;
}
void Screen::SetOrientation(int o) {
    if (ScreenState* s = Write("Screen.orientation")) s->orientation = o;
}

namespace {
// Every camera of the engine, whatever its state, sorted in hierarchy order
// when the list or the hierarchy changed. Cameras join when made and when
// they wake or are enabled (a tree built before the engine); the readers
// filter by the enabled-and-active state, so a camera switched, re-tagged
// or moved mid-frame is seen at the next read.
class CameraList : public Service {
public:
    explicit CameraList(Engine& engine) : engine_(engine) {}
    static CameraList* For(Engine* e) { return e ? &e->GetService<CameraList>() : nullptr; }

    void Add(Camera* c) {
        // The constructor, Awake and OnEnable may each add the same camera, so repeats are dropped
        // by handle.
        Handle h = c->GetHandle();
        for (const auto& r : cameras_)
            if (r.GetHandle() == h) return;
        cameras_.emplace_back(c);
        sortedAt_ = 0;
    }
    void Remove(Camera* c) {
        std::erase_if(cameras_, [c](const Ref<Camera>& r) { return r.Get() == c; });
    }
    // Enabled cameras on active objects, in hierarchy order.
    std::vector<Camera*> Live() {
        // Sorting is put off until a read finds the stamp out of date, so several reads with an
        // unchanged hierarchy share one sort.
        if (sortedAt_ != engine_.hierarchyVersion()) Sort();
        std::vector<Camera*> out;
        out.reserve(cameras_.size());
        for (const auto& r : cameras_)
            if (Camera* c = r.Get(); c && c->isActiveAndEnabled()) out.push_back(c);
        return out;
    }

private:
    void Sort() {
        // Dead entries must go first, because the loop below dereferences each handle.
        std::erase_if(cameras_, [](const Ref<Camera>& r) { return !r; });
        std::vector<std::pair<std::vector<int>, Ref<Camera>>> keyed;
        keyed.reserve(cameras_.size());
        // The path is computed once per camera, not in each comparison. A camera without an object
        // gets a key that places it at the end.
        for (const auto& r : cameras_)
            keyed.emplace_back(r->gameObject() ? engine_.HierarchyPath(r->gameObject()) : std::vector<int>{INT32_MAX}, r);
        // Vectors compare element by element and a prefix comes first, so {0, 2} precedes {0, 2,
        // 1}, which precedes {0, 3}: parents before children, as in a pre-order walk.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i) cameras_[i] = keyed[i].second;
        sortedAt_ = engine_.hierarchyVersion();
    }

    Engine& engine_;
    std::vector<Ref<Camera>> cameras_;
    std::uint64_t sortedAt_ = 0;
};
}  // namespace

Camera::Camera() {
    if (CameraList* list = CameraList::For(Engine::HasCurrent() ? &Engine::Current() : nullptr)) list->Add(this);
}

Camera::~Camera() {
    if (!Engine::HasCurrent()) return;
    // Only looks the list up; CameraList::For could create a new one just to remove a dying camera
    // from it.
    if (auto* list = Engine::Current().FindService<CameraList>()) list->Remove(this);
}

void Camera::Awake() { CameraList::For(&Engine::Current())->Add(this); }
void Camera::OnEnable() { CameraList::For(&Engine::Current())->Add(this); }

Camera* Camera::main() {
    CameraList* list = CameraList::For(Engine::CurrentFor("Camera.main"));
    if (!list) return nullptr;
    // Live returns only cameras that have an object, so gameObject() needs no null check here.
    for (Camera* c : list->Live())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    CameraList* list = CameraList::For(Engine::CurrentFor("Camera.allCameras"));
    if (!list) return {};
    std::vector<Camera*> out = list->Live();
    // Stability matters: cameras of equal depth keep the hierarchy order Live gave them.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::EffectiveRect() const {
    // The edges are clamped, not the size, so an overhanging part is cut off: x -0.25 with width 1
    // gives the span 0 to 0.75. A rect wholly outside collapses to zero size.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Camera::pixelRect() const {
    Rect r = EffectiveRect();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {r.x * w, r.y * h, r.width * w, r.height * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    // An empty rect yields 1 to avoid dividing by zero.
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector2 Camera::HalfExtents() const {
    float halfH = orthographicSize;
    return {halfH * aspect(), halfH};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform* t = transform();
    float d = v.z;
    // Half the view height at depth d. It is constant for an orthographic camera but grows with
    // depth in perspective: at 60 degrees and depth 10 it is about 5.77.
    float halfH = orthographic ? orthographicSize : d * std::tan(fieldOfView * 0.5f * kDeg2Rad);
    float halfW = halfH * aspect();
    // Maps 0..1 to -1..1 around the view's centre: with a half height of 5, a viewport y of 0.75
    // lies 2.5 units above it.
    Vector3 local{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, d};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Transform* t = transform();
    Vector3 local = t->rotation().Inverse() * (w - t->position());
    // Behind a perspective camera this is negative, so x and y come out mirrored; callers can tell
    // by the negative z.
    float halfH = orthographic ? orthographicSize : local.z * std::tan(fieldOfView * 0.5f * kDeg2Rad);
    float halfW = halfH * aspect();
    // At the depth of a perspective camera itself the view has no extent, so the centre is
    // returned instead of dividing by zero.
    if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, local.z};
    return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = pixelRect();
    // Measured from the camera's own rect, not the screen's corner. An axis with no pixels gives
    // 0.
    return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    const Transform* t = transform();
    Vector3 fwd = t->rotation() * Vector3::Forward();
    // Orthographic rays are parallel, so only the origin depends on the viewport point; z of the
    // input is ignored in both projections.
    if (orthographic) return {ViewportToWorldPoint({v.x, v.y, nearClipPlane}), fwd};
    Vector3 nearP = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Perspective rays fan out from the camera's position, but start on the near plane. A near
    // distance of 0 would put both points in one place and leave no direction.
    return {nearP, (nearP - t->position()).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
