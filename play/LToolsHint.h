// The hint book's panel: its entries, the clue button's pictures, and the
// hint button's action, which shows an interstitial before every fourth
// opening. The panel is this component's own object.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/LToolsEnum.h"
#include "frame/MonoSingleton.h"

class LToolsHint_Book;
class LToolsHint_Book_Page;
class LToolsClue_Panel;

// The T on the child `name` (a direct child or an "a/b" path); none, with a
// warning, when the child or its T is missing.
template <class T>
engine::Ref<T> HintChild(engine::Component& owner, const char* name) {
    engine::Transform* child = owner.transform()->Find(name);
    T* found = child ? child->gameObject()->template GetComponent<T>() : nullptr;
    if (!found) engine::LogWarning(owner.gameObject()->name() + ": no usable child \"" + name + "\"");
    return engine::Ref<T>(found);
}

// Shows `sprite` on `image`, sized to the sprite when its size is known.
void SetSpriteNativeSize(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite);

class LToolsHint : public MonoSingleton<LToolsHint> {
public:
    struct PageInfo {
        LToolsEnum hintEnum = LToolsEnum::Patchment;
        std::shared_ptr<engine::Sprite> lSpr;
        std::shared_ptr<engine::Sprite> rSpr;
    };
    // A tool's names in both languages.
    struct ToolNames {
        std::string name_zh, name_en;
    };
    using ToolNamesFn = std::function<std::optional<ToolNames>(LToolsEnum)>;
    // The installed lookup first, then the quest-item table when one is
    // live; without either a tool shows its member name.
    static void SetToolNames(ToolNamesFn fn);
    static ToolNames NamesOf(LToolsEnum tool);
    // The panel a book part lies in, else the scene's one.
    static LToolsHint* Of(const engine::Component& part);

    // Openings between two interstitials.
    static constexpr int kOpeningsPerAd = 4;
    static constexpr const char* kOpenEvent = "右上角解密提示按钮点击";

    engine::Ref<engine::Button> close_Btn;
    engine::Ref<engine::Image> bg_Img;
    std::vector<PageInfo> pageInfos;
    engine::Ref<LToolsHint_Book> lToolsHint_Book;
    engine::Ref<LToolsClue_Panel> lToolsHint_Panel;
    std::shared_ptr<engine::Sprite> adSpr_zh, adSpr_en;
    std::vector<engine::Ref<LToolsHint_Book_Page>> pages;
    int leftPageIndex = 0;
    engine::Tween book_ScaleTween, bg_FadeTween;
    int openPanelTimes = 0;

    // Finds "closeBtn" and "bgImg".
    void Awake() override;
    // Collects the pages below and binds the close button.
    void Start() override;
    void OnDestroy() override;

    void OpenPanel_Click();
    void OpenPanel();
    void closePanel();

private:
    void FindParts();
    bool closeBound_ = false;
};

template <>
struct engine::FieldCodec<LToolsHint::PageInfo> {
    static bool Read(LToolsHint::PageInfo& v, const Json& j, ReadContext& ctx);
    static void Copy(const LToolsHint::PageInfo& s, LToolsHint::PageInfo& d, const CopyContext&) { d = s; }
    static Json Write(const LToolsHint::PageInfo& v);
};
