/*
 * Keeps a list of child views in step with a list of data items. ReloadItems compares the new list
 * with the last one according to reloadType, does removals itself, and hands the remaining work to
 * a coroutine as a snapshot. That coroutine creates or rebinds views, possibly over several
 * frames, then renames the children and reports completion at the end of the frame. Since it runs
 * on a separate host component, the adapter keeps both host and handle to be able to cancel it.
 */
#include "frame/BaseAdapter.h"

#include <algorithm>

namespace BaseAdapt {

using engine::GameObject;
using engine::Ref;

namespace {
constexpr const char* kViewPrefix = "item_";
}

void BaseAdapter::ReloadItems(const std::vector<AdapterItem>& newDataList) {
    // A reload replaces any pacing still running from the previous one.
    StopCreation();
    int lastCount = lastDataList ? static_cast<int>(lastDataList->size()) : 0;
    switch (reloadType) {
        case AdapterReloadType::Clear:
            DestroyAllViews();
            modifyList.clear();
            for (std::size_t i = 0; i < newDataList.size(); ++i) modifyList.emplace(static_cast<int>(i), newDataList[i]);
            break;
        case AdapterReloadType::Add:
            modifyList.clear();
            for (std::size_t i = 0; i < newDataList.size(); ++i) {
                const AdapterItem& item = newDataList[i];
                // Items are matched by equality, not position. From {A, B} to {A, X, B} the result
                // is the single entry 1:X, and a repeat of a known item adds nothing.
                bool known = lastDataList &&
                             std::any_of(lastDataList->begin(), lastDataList->end(),
                                         [&](const AdapterItem& old) { return old == item; });
                if (!known) modifyList.emplace(static_cast<int>(i), item);
            }
            break;
        case AdapterReloadType::Remove: {
            modifyList.clear();
            if (!lastDataList) break;
            // Views are collected before any is erased, because erasing shifts the indexes that
            // tie viewList to the last list. From {A, B, C} to {A, C} this collects the view at
            // index 1.
            std::vector<Ref<GameObject>> gone;
            for (std::size_t i = 0; i < lastDataList->size(); ++i) {
                const AdapterItem& old = (*lastDataList)[i];
                bool kept = std::any_of(newDataList.begin(), newDataList.end(),
                                        [&](const AdapterItem& item) { return item == old; });
                if (!kept && i < viewList.size()) gone.push_back(viewList[i]);
            }
            for (const auto& view : gone) {
                std::erase(viewList, view);
                if (GameObject* go = view.Get()) engine::object::DestroyImmediate(go);
            }
            break;
        }
        case AdapterReloadType::Modify:
            modifyList.clear();
            for (std::size_t i = 0; i < newDataList.size(); ++i) {
                // Positions past the last list count as changed.
                bool same = lastDataList && i < lastDataList->size() && (*lastDataList)[i] == newDataList[i];
                if (!same) modifyList.emplace(static_cast<int>(i), newDataList[i]);
            }
            break;
    }

    // Without a host the comparison and removals above still take effect, but no views are made or
    // rebound and the finish callback does not run.
    if (engine::Component* host = CoroutineFactory.Get()) {
        creationHost_ = CoroutineFactory;
        // The pass carries its own copy of modifyList, so later changes to the member do not
        // disturb a routine in progress. A Remove pass starts it too, for the renaming and the
        // finish callback.
        creation_ = host->StartCoroutine(CreateInstance(Ref<BaseAdapter>(this), Pass{reloadType, modifyList, lastCount}));
    }
    lastDataList = newDataList;
}

void BaseAdapter::ClearView(AdapterReloadType loadType) {
    reloadType = loadType;
    // The other types merely store the mode for the next Reload.
    if (loadType == AdapterReloadType::Clear) DestroyAllViews();
}

void BaseAdapter::OnDestroy() { StopCreation(); }

// Static, with a checked reference, because the host can outlive the adapter: self has to be
// tested again after each wait before it is used. The pass is taken by value so it lives as long
// as the routine.
engine::Routine BaseAdapter::CreateInstance(Ref<BaseAdapter> self, Pass pass) {
    int created = 0;
    const bool paced = self->type == CreateType::Constantly;
    int rate = self->rate;
    // A rate of 0 would make the modulo below divide by zero.
    if (paced && rate < 1) {
        engine::LogWarning("BaseAdapter: rate " + std::to_string(rate) + " is below 1; pacing one view per frame");
        rate = 1;
    }
    // True when this pass should give the rest of the frame back.
    auto pauseAfter = [&] { return paced && created % rate == rate - 1; };

    if (pass.kind == AdapterReloadType::Clear) {
        int n = 0;
        for (const auto& [position, item] : pass.entries) {
            (void)position;
            if (self->CreateView(n, n, item)) ++created;
            ++n;
            if (pauseAfter()) {
                co_await engine::NextFrame();
                if (!self) co_return;
            }
        }
    } else if (pass.kind == AdapterReloadType::Add) {
        int limit = pass.lastCount + static_cast<int>(pass.entries.size());
        for (const auto& [position, item] : pass.entries) {
            // The map runs in ascending position order, so once one position reaches the limit the
            // later ones do too.
            if (position >= limit) break;
            // A position beyond the current views is appended. With two views, position 1 inserts
            // between them and position 5 becomes index 2.
            int at = std::min(position, static_cast<int>(self->viewList.size()));
            if (self->CreateView(position, at, item)) ++created;
            if (pauseAfter()) {
                co_await engine::NextFrame();
                if (!self) co_return;
            }
        }
    } else if (pass.kind == AdapterReloadType::Modify && self->callback) {
        for (const auto& [position, item] : pass.entries) self->RebindView(position, item);
    }

    // Runs after creation and removal alike, since both can leave names that no longer match the
    // child order.
    self->RenameChildren();
    engine::Wait endOfFrame = WaitEndOfFrame;
    co_await endOfFrame;
    if (!self) co_return;
    InvokeCallBack(self->CreateInstanceFinishHandle);
}

// Returns false when no view was made; the caller then leaves it out of the count that paces
// creation.
bool BaseAdapter::CreateView(int position, int at, const AdapterItem& item) {
    GameObject* source = nullptr;
    std::string key;
    if (aType == AdapterType::Single) {
        source = adaptView.Get();
    } else {
        if (position < 0 || position >= static_cast<int>(objKeys.size())) {
            engine::LogWarning("BaseAdapter: no template key for position " + std::to_string(position));
            return false;
        }
        key = objKeys[position];
        // adapterKeys and adapterValues are parallel lists; the first matching key wins, and the
        // shorter list bounds the search.
        for (std::size_t k = 0; k < adapterKeys.size() && k < adapterValues.size(); ++k)
            if (adapterKeys[k] == key) {
                source = adapterValues[k].Get();
                break;
            }
    }
    if (!source) {
        engine::LogWarning("BaseAdapter: no template for view " + std::to_string(position) +
                           (key.empty() ? std::string() : " (key " + key + ")"));
        return false;
    }
    GameObject* view = engine::object::Instantiate(source, transform());
    if (!view) return false;
    // Views skipped for want of a template leave the list shorter than the data, so the index is
    // clamped to keep the insert valid.
    at = std::clamp(at, 0, static_cast<int>(viewList.size()));
    viewList.insert(viewList.begin() + at, Ref<GameObject>(view));
    engine::Transform* t = view->transform();
    t->SetSiblingIndex(at);
    t->SetLocalScale(engine::Vector3::One());
    t->SetLocalPosition(engine::Vector3::Zero());
    // Inserting at 1 before an existing item_1 gives two children that name until RenameChildren
    // runs.
    view->SetName(kViewPrefix + std::to_string(at));
    // The callback receives the list index after clamping, which can differ from the data
    // position.
    if (aType == AdapterType::Single) InvokeCallBack(callback, view, item.value, at);
    else InvokeCallBack(multiCallback, key, view, item.value, at);
    return true;
}

void BaseAdapter::RebindView(int position, const AdapterItem& item) {
    // Only views that exist are rebound; a longer new list makes no views.
    if (position < 0 || position >= static_cast<int>(viewList.size())) return;
    GameObject* view = viewList[position].Get();
    if (!view) return;
    if (aType == AdapterType::Single) {
        InvokeCallBack(callback, view, item.value, position);
    } else {
        std::string key = position < static_cast<int>(objKeys.size()) ? objKeys[position] : std::string();
        InvokeCallBack(multiCallback, key, view, item.value, position);
    }
}

void BaseAdapter::RenameChildren() {
    engine::Transform* t = transform();
    // Goes by the transform's children rather than viewList, so any other child is renamed as
    // well.
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetName(kViewPrefix + std::to_string(i));
}

void BaseAdapter::DestroyAllViews() {
    // The list is emptied before the first view is destroyed, so viewList holds no half-destroyed
    // entries meanwhile.
    auto views = std::move(viewList);
    viewList.clear();
    for (const auto& view : views)
        if (GameObject* go = view.Get()) engine::object::DestroyImmediate(go);
}

void BaseAdapter::StopCreation() {
    // Uses the host that started the routine, since the static CoroutineFactory may have been
    // replaced in between. With no routine running the host is null and this just clears the
    // handles.
    if (engine::Component* host = creationHost_.Get()) host->StopCoroutine(creation_);
    creation_ = {};
    creationHost_.Reset();
}

}  // namespace BaseAdapt
