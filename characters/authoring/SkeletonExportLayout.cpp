/*
 * Lays out sprites from the JSON text of a skeleton export and hands sprites to renderers.
 * PlaceFromSkeletonExport is the shared step: Ren_GUGE runs it for its parts on start, and
 * MyAllSprite for one transform on request. The sprite-list methods consume the list they are
 * given, so repeated calls work their way through it. spineRest is independent of the export and
 * only sets drawing orders.
 */
#include "characters/authoring/SkeletonExportLayout.h"

#include <algorithm>
#include <sstream>

#include "engine/render/Renderer.h"

// `part` must not be null, since it is used unchecked once an attachment is found; both callers in
// here make sure of that.
bool PlaceFromSkeletonExport(engine::Transform* part, const std::string& name, const std::string& exportText) {
    CSJson parsed;
    if (!CSJson::Parse(exportText, parsed)) return false;
    const auto& skin = parsed.skins.default_;
    // The name serves as both keys: "arm" is looked up as slot "arm", then attachment "arm" inside
    // it. A slot whose attachment has a different name therefore counts as a miss.
    auto slot = skin.find(name);
    const CSPos* pos = nullptr;
    if (slot != skin.end()) {
        auto attachment = slot->second.find(name);
        if (attachment != slot->second.end()) pos = &attachment->second;
    }
    if (!pos) {
        engine::LogWarning("skeleton export: no attachment \"" + name + "\" in slot \"" + name + "\"; " + name +
                           " stays where it is");
        return false;
    }
    std::ostringstream line;
    line << "skeleton export: " << name << " at (" << pos->x << ", " << pos->y << "), " << pos->width << "x"
         << pos->height;
    engine::LogInfo(line.str());
    // Only x and y are applied, without scaling; width and height go no further than the log line.
    part->SetLocalPosition({pos->x, pos->y, 0});
    return true;
}

void Ren_GUGE::Start() {
    if (sprites.size() != transformS.size())
        engine::LogWarning("Ren_GUGE: " + std::to_string(transformS.size()) + " parts but " +
                           std::to_string(sprites.size()) + " sprites; parts without a sprite keep theirs");
    for (std::size_t i = 0; i < transformS.size(); ++i) {
        engine::GameObject* partObj = transformS[i].Get();
        if (!partObj) continue;
        engine::Transform* part = partObj->transform();
        if (i < sprites.size())
            if (auto* sr = part->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetSprite(sprites[i]);
        if (!JSON) {
            engine::LogError("Ren_GUGE: no skeleton export is given");
            return;
        }
        // The text is parsed afresh for each part, and the result is ignored so that one part
        // without an attachment does not stop the rest.
        PlaceFromSkeletonExport(part, part->gameObject()->name(), JSON->text);
    }
}

namespace {
// "pif_01" gives "pif". Without an underscore find returns npos, and substr then keeps the whole
// name.
std::string UpToUnderscore(const std::string& s) { return s.substr(0, s.find('_')); }
}  // namespace

void MyAllSprite::OnSprite(const std::string& name, engine::SpriteRenderer* item, SpriteList& sprites) {
    auto it = std::find_if(sprites.begin(), sprites.end(),
                           [&](const std::shared_ptr<engine::Sprite>& s) { return s && UpToUnderscore(s->name) == name; });
    if (it == sprites.end() || !item) return;
    item->SetSprite(*it);
    // Removal lets sprites with the same prefix go out in turn: with "a_1" and "a_2" listed, the
    // first call for "a" takes "a_1" and the next takes "a_2".
    sprites.erase(it);
}

void MyAllSprite::OnSprite(engine::SpriteRenderer* item, SpriteList& sprites) {
    if (sprites.empty() || !item) return;
    item->SetSprite(sprites.front());
    sprites.erase(sprites.begin());
}

void MyAllSprite::RestPos(engine::Transform* restTrans, const std::string& name, const std::string& json) {
    if (restTrans) PlaceFromSkeletonExport(restTrans, name, json);
}

void spineRest::CreTouShi() {
    engine::Transform* t = transform();
    // The orders are assigned by child index, so any count other than two leaves the object
    // untouched.
    if (t->childCount() != 2) return;
    const int orders[2] = {-5, 5};
    for (int i = 0; i < 2; ++i)
        if (auto* r = t->GetChild(i)->gameObject()->GetComponent<engine::Renderer>()) r->sortingOrder = orders[i];
}
