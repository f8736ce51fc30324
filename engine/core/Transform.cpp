/*
 * Works out world position, rotation and scale by walking up the parent chain on each call, and
 * edits the owner's place in the object tree. Touch marks a change with a fresh number from a
 * counter, and worldStamp takes the highest number along the chain, so a reader can tell whether
 * world values it kept are stale. Watched transforms also enter a move log of fixed capacity.
 * SetParent joins these parts: it moves ownership, restores the world pose, stamps the change and
 * finally reports activation.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

Transform* Transform::parent() const { return owner_->parent_ ? owner_->parent_->transform() : nullptr; }

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        LogError("Transform child out of bounds");
        return nullptr;
    }
    return owner_->children_[index]->transform();
}

// Siblings are the parent's children or, for a root, the scene's other roots; null means neither
// exists. The const is cast away so that SetSiblingIndex can reorder the list in place.
static std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* o) {
    if (o->parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&o->parent()->children());
    Scene* s = o->scene();
    if (!s) return nullptr;
    return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&s->roots());
}

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList(owner_);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(owner_);
    if (!list) return;
    int cur = GetSiblingIndex();
    int n = static_cast<int>(list->size());
    // The index is the position after the move: with A B C D, moving A to 2 gives B C A D.
    // Out-of-range values go to the nearest end.
    index = std::clamp(index, 0, n - 1);
    if (cur == index) return;
    auto item = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    list->insert(list->begin() + index, std::move(item));
    if (Engine::HasCurrent()) Engine::Current().NoteHierarchyChanged();
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() {
    auto* list = SiblingList(owner_);
    if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        // For "a/b" this takes "a", then "b" among the children of that match. The first child
        // with the name is taken without backtracking, and an empty path returns this transform.
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (const auto& c : cur->owner_->children_)
            if (c->name() == part) {
                next = c->transform();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    if (!other) return false;
    // The walk starts at the owner, so a transform counts as a child of itself; SetParent needs
    // that to refuse parenting an object to itself.
    for (const GameObject* o = owner_; o; o = o->parent_)
        if (o->transform() == other) return true;
    return false;
}

Transform* Transform::root() const {
    GameObject* o = owner_;
    while (o->parent_) o = o->parent_;
    return o->transform();
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    Assign(localPosition_, p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? (p->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    Transform* p = parent();
    // The parent's inverse goes on the left because rotation() multiplies parent by local.
    Assign(localRotation_, p ? (p->rotation().Inverse() * q).Normalized() : q.Normalized());
}

Transform::~Transform() {
    // logSlot_ is the log index plus one, with 0 for not logged. The entry is nulled, not removed,
    // so the other slots keep their places.
    if (logSlot_ != 0) moveLog_[logSlot_ - 1] = nullptr;
}

void Transform::Touch() {
    stamp_ = ++changes_;
    // Changing a transform that has children moves its whole subtree in the world, so such changes
    // get their own mark.
    if (!owner_->children_.empty()) branchChanges_ = stamp_;
    if (watchKey_ != 0 && logSlot_ == 0) LogMove();
}

void Transform::LogMove() {
    if (moveLogSize_ == kMoveLogCapacity) {
        // A full log drops the entry, so while this flag is set the log does not list every move.
        moveLogFull_ = true;
        return;
    }
    moveLog_[moveLogSize_++] = this;
    logSlot_ = moveLogSize_;
}

void Transform::ClearMoveLog() {
    for (std::uint32_t i = 0; i < moveLogSize_; ++i)
        if (moveLog_[i]) moveLog_[i]->logSlot_ = 0;
    moveLogSize_ = 0;
    moveLogFull_ = false;
    ++moveLogClears_;
}

std::uint64_t Transform::worldStamp() const {
    // An ancestor's change moves this transform too, so the newest stamp counts: own 5, parent 9,
    // root 2 gives 9.
    std::uint64_t s = stamp_;
    for (const GameObject* o = owner_->parent_; o; o = o->parent_) s = std::max(s, o->transform_.stamp_);
    return s;
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    // Scales multiply per axis and ignore rotation, so the result is approximate when a rotated
    // child sits under a non-uniformly scaled parent.
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 pt) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position (1, 0, 0), the
    // point (3, 0, 0) becomes (7, 0, 0) in the parent's space.
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, pt) + localPosition_;
    Transform* p = parent();
    return p ? p->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* p = parent();
    // The outermost parent is undone first, the reverse of TransformPoint.
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector3 v = localRotation_.Inverse() * (inParent - localPosition_);
    // A zero scale cannot be undone, so that axis yields 0.
    auto inv = [](float s, float x) { return s != 0 ? x / s : 0.0f; };
    return {inv(localScale_.x, v.x), inv(localScale_.y, v.y), inv(localScale_.z, v.z)};
}

RectData& Transform::EnsureRect() {
    if (!rect_) {
        rect_ = std::make_unique<RectData>();
        if (Engine::HasCurrent()) Engine::Current().NoteTreeChanged();
    }
    return *rect_;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    GameObject* self = owner_;
    if (newParent && newParent->IsChildOf(this)) {
        LogError("SetParent: cannot parent an object under itself");
        return;
    }
    // The world pose is read while the old parent chain is still in place.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Engine* engine = Engine::CurrentFor("Transform.SetParent");
    if (!engine) return;
    // Everything is checked before the object leaves its owner: a refused
    // move must leave it where it was, never free it.
    Scene* targetScene = nullptr;
    if (!newParent) {
        // An unparented object stays in its current scene; the active scene is used only when it
        // has none.
        targetScene = self->scene();
        if (!targetScene) targetScene = engine->GetActiveScene();
        if (!targetScene) {
            LogError("SetParent: no scene to hold the object");
            return;
        }
    }
    if (!self->parent_ && !self->scene_) {
        LogError("SetParent: the object is not in a scene or under a parent");
        return;
    }
    bool was = self->activeInHierarchy_;
    std::unique_ptr<GameObject> owned = engine->Detach(self);
    if (!owned) return;
    if (newParent) {
        self->parent_ = newParent->owner_;
        self->scene_ = nullptr;
        newParent->owner_->children_.push_back(std::move(owned));
    } else {
        self->parent_ = nullptr;
        self->scene_ = targetScene;
        targetScene->roots_.push_back(std::move(owned));
    }
    if (keepWorld) {
        // Both setters convert through parent(), so they have to run after the new link is made.
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Needed even without keepWorld, since a new parent shifts the world values, and the scale
    // above is written without a stamp.
    Touch();
    engine->NoteHierarchyChanged();
    bool parentActive = self->parent_ ? self->parent_->activeInHierarchy_ : (self->scene_ && self->scene_->activated());
    bool now = self->activeSelf_ && parentActive;
    // Comes last because wake code run from here can change the tree again; links, pose and stamp
    // are complete by now.
    if (was != now) engine->OnActivationChanged(self, now);
}

}  // namespace engine
