// Turns a list of data items into child views "item_<n>" made from object
// templates, bound by a user callback. Reloads rebuild, add, remove or
// rebind; views are made all at once or a few per frame.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "frame/CallBack.h"
#include "frame/Extensions.h"

namespace BaseAdapt {

enum class CreateType { Constantly = 1, Immediately = 2 };
enum class AdapterReloadType { Clear = 1, Add = 2, Remove = 3, Modify = 4 };
enum class AdapterType { Single = 0, Multiple = 1 };

// A data item with the equality of its own type.
struct AdapterItem {
    std::any value;
    bool (*equal)(const std::any&, const std::any&) = nullptr;

    template <class T>
    static AdapterItem Of(const T& v) {
        return {std::any(v), [](const std::any& a, const std::any& b) {
                    const T* x = std::any_cast<T>(&a);
                    const T* y = std::any_cast<T>(&b);
                    return x && y && *x == *y;
                }};
    }
    bool operator==(const AdapterItem& o) const { return equal && equal(value, o.value); }
};

// (view, item, position); the item holds the caller's type (std::any_cast).
using ViewDataBindingCallback = CallBack<engine::GameObject*, const std::any&, int>;
// (template key, view, item, position).
using ViewDataBindingMultiCallback = CallBack<const std::string&, engine::GameObject*, const std::any&, int>;

class BaseAdapter : public engine::Component {
public:
    // Hosts the view-creation routine; the user sets it before the first Init.
    static inline engine::Ref<engine::Component> CoroutineFactory;
    static inline const engine::Wait WaitEndOfFrame = engine::WaitForEndOfFrame();

    std::vector<engine::Ref<engine::GameObject>> viewList;
    // None until the first reload.
    std::optional<std::vector<AdapterItem>> lastDataList;
    std::vector<AdapterItem> curDataList;
    engine::Ref<engine::GameObject> adaptView;
    std::vector<std::string> adapterKeys;
    std::vector<engine::Ref<engine::GameObject>> adapterValues;
    CreateType type = CreateType::Immediately;
    AdapterType aType = AdapterType::Single;
    AdapterReloadType reloadType = AdapterReloadType::Clear;
    int rate = 10;
    bool ifHide = true;
    ViewDataBindingCallback callback;
    ViewDataBindingMultiCallback multiCallback;
    CallBack<> CreateInstanceFinishHandle;
    std::vector<std::string> objKeys;
    std::map<int, AdapterItem> modifyList;

    template <class T>
    void Init(const std::vector<T>& objList, AdapterReloadType _reloadType) {
        if (!callback || adaptView.IsNone()) return;
        curDataList = Wrap(objList);
        reloadType = _reloadType;
        ReloadItems(curDataList);
    }
    template <class T>
    void Init(const std::vector<T>& objList, const std::vector<std::string>& keys, AdapterReloadType _reloadType) {
        if (!multiCallback || keys.empty() || Extensions::isNullOrEmpty(&adapterKeys) ||
            Extensions::isNullOrEmpty(&adapterValues) || adapterKeys.size() != adapterValues.size())
            return;
        objKeys = keys;
        curDataList = Wrap(objList);
        reloadType = _reloadType;
        ReloadItems(curDataList);
    }
    template <class T>
    void Reload(const std::vector<T>& newDataList) {
        ReloadItems(Wrap(newDataList));
    }
    void ReloadItems(const std::vector<AdapterItem>& newDataList);
    void ClearView(AdapterReloadType loadType);

    void OnDestroy() override;

private:
    template <class T>
    static std::vector<AdapterItem> Wrap(const std::vector<T>& list) {
        std::vector<AdapterItem> out;
        out.reserve(list.size());
        for (const auto& v : list) out.push_back(AdapterItem::Of(v));
        return out;
    }
    struct Pass {
        AdapterReloadType kind;
        std::map<int, AdapterItem> entries;
        int lastCount = 0;
    };
    static engine::Routine CreateInstance(engine::Ref<BaseAdapter> self, Pass pass);
    // Creates, places, names and binds the view for `position` at list index `at`.
    bool CreateView(int position, int at, const AdapterItem& item);
    void RebindView(int position, const AdapterItem& item);
    void RenameChildren();
    void DestroyAllViews();
    void StopCreation();

    engine::Ref<engine::Component> creationHost_;
    engine::Coroutine creation_;
};

}  // namespace BaseAdapt
