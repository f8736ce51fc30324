// Transform of a game object: local pose with world queries through the
// parent chain.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

// Rect data of a UI element; present on objects that have a rect transform.
struct RectData {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    // What the UI layout last saw of this element, for the object with this
    // id (a copied rect carries another object's id, so it starts afresh).
    struct Seen {
        std::uint64_t owner = 0;
        Vector2 local, anchored;
        std::uint64_t pass = 0;  // the layout pass that saw it last
        Vector2 size;            // its rect's size in that pass
    } seen;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // Direct child by name or "a/b" path; inactive children count, first match wins.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root() const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { Assign(localPosition_, p); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { Assign(localRotation_, q.Normalized()); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { Assign(localScale_, s); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { Assign(localRotation_, Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    void Translate(Vector3 d) { SetPosition(position() + d); }
    // Rotates about the local z axis by degrees.
    void Rotate(float zDegrees) {
        localRotation_ = (localRotation_ * Quaternion::AngleAxis(zDegrees, Vector3::Forward())).Normalized();
        Touch();
    }

    // Change stamp of the world pose: the newest change of the local pose or
    // the parent of this transform or any ancestor. Stamps only grow, so a
    // cache keyed by it is stale exactly when the stamp differs.
    std::uint64_t worldStamp() const;
    // Whether worldStamp() > since, usually without the parent walk: while
    // the tree keeps its shape and only leaves move, no ancestor can have.
    bool MovedSince(std::uint64_t since) const {
        return branchChanges_ <= since ? stamp_ > since : worldStamp() > since;
    }
    // Called whenever parent links may have changed.
    static void NoteTreeChanged() { branchChanges_ = changes_ + 1; }
    // Stamp of the local pose alone.
    std::uint64_t localStamp() const { return stamp_; }
    // The newest stamp of any transform: unchanged means nothing moved anywhere.
    static std::uint64_t latestStamp() { return changes_; }
    // Whether a transform with children moved, or the tree changed shape,
    // after `since`: then a descendant may have moved without its own stamp.
    static bool BranchesMovedSince(std::uint64_t since) { return branchChanges_ > since; }

    // A cache over a few transforms among many gives those it keeps a key
    // (0: none); the local changes of keyed transforms are logged, each
    // transform once, until the log is cleared, so the cache visits the
    // moved ones instead of all of them.
    std::uint32_t watchKey() const { return watchKey_; }
    void SetWatchKey(std::uint32_t key) { watchKey_ = key; }
    // Keyed transforms changed since the last clear; a freed one reads as
    // null. Incomplete when more changed than the log holds.
    static std::span<Transform* const> moveLog() { return {moveLog_, moveLogSize_}; }
    static bool moveLogComplete() { return !moveLogFull_; }
    // Bumped by every clear, so a reader can tell another reader cleared
    // the log before it read it.
    static std::uint64_t moveLogClears() { return moveLogClears_; }
    static void ClearMoveLog();

    RectData* rect() const { return rect_.get(); }
    RectData& EnsureRect();

private:
    friend class GameObject;
    void Touch();
    void LogMove();
    // Setting the value a field already holds moves no stamp, so code that
    // re-applies a pose every frame (a canvas placing itself) keeps caches warm.
    template <class V>
    void Assign(V& field, const V& value) {
        if (!(field == value)) Touch();
        field = value;
    }
    static inline std::uint64_t changes_ = 0;
    // Past the newest stamp given to a transform with children, or to a tree
    // change: a walk stamp at or above it has seen every ancestor move.
    static inline std::uint64_t branchChanges_ = 0;
    static constexpr std::uint32_t kMoveLogCapacity = 2048;
    // Plain storage, so transforms freed during static teardown still find it.
    static inline Transform* moveLog_[kMoveLogCapacity] = {};
    static inline std::uint32_t moveLogSize_ = 0;
    static inline bool moveLogFull_ = false;
    static inline std::uint64_t moveLogClears_ = 0;
    std::uint64_t stamp_ = 0;
    GameObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    std::uint32_t watchKey_ = 0;
    std::uint32_t logSlot_ = 0;  // place in the move log + 1; 0 when not in it
    std::unique_ptr<RectData> rect_;
};

}  // namespace engine
