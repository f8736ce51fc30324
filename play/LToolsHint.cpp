/*
 * Opens and closes the hint panel and holds what the book, its pages and the clue panel share: the
 * entries, the index of the left page and the lookup of tool names. Those parts reach it through
 * Of. A click on the hint button goes through OpenPanel_Click, which counts openings and may put
 * an ad in front, and then to OpenPanel, which switches the object on and animates the book and
 * background. The codec at the end reads and writes single entries as JSON.
 */
#include "play/LToolsHint.h"

#include <nlohmann/json.hpp>

#include "engine/tween/Shortcuts.h"
#include "play/LToolsHint_Book.h"
#include "play/LToolsHint_Book_Page.h"
#include "play/LtoolGlobal.h"
#include "services/AdMobInterstitialAds.h"
#include "services/MyFlurry.h"

namespace {
constexpr float kBookPopSeconds = 0.3f;
constexpr float kBgFadeSeconds = 0.2f;

// A static inside the function is built on first use, so a lookup can be installed even while
// other static objects are still being set up.
LToolsHint::ToolNamesFn& ToolNamesSlot() {
    static LToolsHint::ToolNamesFn fn;
    return fn;
}

}  // namespace

void SetSpriteNativeSize(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    engine::Vector2 size;
    // A null sprite still replaces the old picture, but the image then keeps its present size.
    if (sprite && image->NativeSize(size)) image->SetNativeSize();
}

void LToolsHint::SetToolNames(ToolNamesFn fn) { ToolNamesSlot() = std::move(fn); }

LToolsHint::ToolNames LToolsHint::NamesOf(LToolsEnum tool) {
    // The installed lookup may decline a tool by returning no value; the search then goes on to
    // the table and at last to the member name.
    if (const ToolNamesFn& fn = ToolNamesSlot())
        if (std::optional<ToolNames> names = fn(tool)) return *names;
    if (LtoolGlobal* table = LtoolGlobal::LiveInstance()) {
        const LtoolGlobal::LtoolProp& prop = table->Prop(tool);
        return {prop.name_zh, prop.name_en};
    }
    const std::string member(engine::EnumName(tool));
    return {member, member};
}

LToolsHint* LToolsHint::Of(const engine::Component& part) {
    if (LToolsHint* own = part.gameObject()->GetComponentInParent<LToolsHint>(true)) return own;
    return Instance();
}

// Looks up only the parts that are still unset, so it can run again on each opening without
// replacing any.
void LToolsHint::FindParts() {
    if (!close_Btn) close_Btn = HintChild<engine::Button>(*this, "closeBtn");
    if (!bg_Img) bg_Img = HintChild<engine::Image>(*this, "bgImg");
}

void LToolsHint::Awake() { FindParts(); }

void LToolsHint::Start() {
    pages.clear();
    for (LToolsHint_Book_Page* page : gameObject()->GetComponentsInChildren<LToolsHint_Book_Page>(true))
        pages.emplace_back(page);
    // closeBound_ keeps a repeated call from adding the listener twice, which would run closePanel
    // twice per click.
    if (engine::Button* close = close_Btn.Get(); close && !closeBound_) {
        close->onClick.AddListener(this, &LToolsHint::closePanel);
        closeBound_ = true;
    }
}

void LToolsHint::OnDestroy() {
    if (engine::Button* close = close_Btn.Get()) close->onClick.runtime.RemoveOwner(GetHandle());
    MonoSingleton<LToolsHint>::OnDestroy();
}

void LToolsHint::OpenPanel_Click() {
    MyFlurry::LogEvent(kOpenEvent);
    // Clicks one to three open the panel directly; the fourth reaches kOpeningsPerAd, sets the
    // count back to 0 and asks for an ad. With no ad service the panel opens all the same.
    // Otherwise it opens when the service runs the callback.
    openPanelTimes += 1;
    if (openPanelTimes < kOpeningsPerAd) {
        OpenPanel();
        return;
    }
    openPanelTimes = 0;
    AdMobInterstitialAds* ads = AdMobInterstitialAds::Instance();
    if (!ads) {
        OpenPanel();
        return;
    }
    engine::Ref<LToolsHint> self(this);
    CallBack<> open = [self] {
        if (LToolsHint* hint = self.Get()) hint->OpenPanel();
    };
    ads->ShowAds(std::move(open));
}

void LToolsHint::OpenPanel() {
    // Switching the panel on first runs its wake-up, which finds the parts used below.
    gameObject()->SetActive(true);
    FindParts();
    // closePanel switches this button off by itself, so switching the panel on again does not
    // bring it back.
    if (engine::Button* close = close_Btn.Get()) close->gameObject()->SetActive(true);
    book_ScaleTween.Kill();
    bg_FadeTween.Kill();
    if (LToolsHint_Book* book = lToolsHint_Book.Get()) {
        engine::Transform* t = book->transform();
        t->SetLocalScale({0, 0, 0});
        book_ScaleTween = engine::tween::Scale(t, 1.0f, kBookPopSeconds).SetEase(engine::Ease::OutBack);
    }
    if (engine::Image* bg = bg_Img.Get()) {
        bg->SetColor({1, 1, 1, 0});
        // The fade reads and writes the colour through a Ref, so a step that runs after the image
        // is gone does no harm.
        engine::Ref<engine::Image> img(bg);
        bg_FadeTween = engine::tween::Alpha(
            [img] { return img ? img->color() : engine::Color{}; },
            [img](engine::Color c) {
                if (engine::Image* i = img.Get()) i->SetColor(c);
            },
            1.0f, kBgFadeSeconds, engine::Ref<engine::GameObject>(bg->gameObject()));
    }
}

void LToolsHint::closePanel() {
    if (engine::Button* close = close_Btn.Get()) close->gameObject()->SetActive(false);
    book_ScaleTween.Kill();
    bg_FadeTween.Kill();
    gameObject()->SetActive(false);
}

bool engine::FieldCodec<LToolsHint::PageInfo>::Read(LToolsHint::PageInfo& v, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) return false;
    // Reading goes into a copy, so a field that fails leaves v untouched. A key that is absent
    // keeps the value v already had. The contains tests are needed because indexing a const JSON
    // object with a missing key is undefined.
    LToolsHint::PageInfo out = v;
    if (j.contains("hintEnum") && !FieldCodec<LToolsEnum>::Read(out.hintEnum, j["hintEnum"], ctx)) return false;
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    if (j.contains("lSpr") && !FieldCodec<SpritePtr>::Read(out.lSpr, j["lSpr"], ctx)) return false;
    if (j.contains("rSpr") && !FieldCodec<SpritePtr>::Read(out.rSpr, j["rSpr"], ctx)) return false;
    v = out;
    return true;
}

engine::Json engine::FieldCodec<LToolsHint::PageInfo>::Write(const LToolsHint::PageInfo& v) {
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    return Json{{"hintEnum", FieldCodec<LToolsEnum>::Write(v.hintEnum)},
                {"lSpr", FieldCodec<SpritePtr>::Write(v.lSpr)},
                {"rSpr", FieldCodec<SpritePtr>::Write(v.rSpr)}};
}
