// Dress-up in the body-parts world: a garment table with the outfits "d1",
// "l1" (a dress, nothing on the capes) and "half" (two parts only), an atlas of stand-in sprites for
// them (parts, "_hold" 0.6 x 0.5, "_jia"), the loose-garment template, the
// change sound and effect, and a ground line at y -4. Figures carry the
// "Body" children with the hit point 0.1 up and the seven part sprites.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "characters/BodyEnum.h"
#include "characters/Registration.h"
#include "characters/clothes/ClothesLook.h"
#include "characters/clothes/ClothesSavePos.h"
#include "characters/clothes/SetClothes.h"
#include "characters/clothes/UndressedClothes.h"
#include "characters/clothes/WardrobeClothes.h"
#include "characters/clothes/WardrobeClothes_CharacterLike.h"
#include "engine/render/Sprite.h"
#include "tests/characters/BodyPartsWorld.h"

// Base for the clothes tests. SetUp prepares the table, atlas and templates; the helpers then
// build figures, racks, mannequins and loose garments, and run a frame where the new object has to
// start before it is used.
class ClothesWorld : public BodyPartsWorld {
protected:
    // Matching parts of d1 and l1 sit at slightly different places, for example CLArm at x -0.4
    // and -0.45, so a test can tell whose position was applied. A clothesType of 1 is the dress.
    // "half" borrows d1's sprites and stops after two parts.
    static constexpr const char* kTable = R"({"AllClothesData": {
        "d1": {"clothesPosDic": {
            "CLArm": {"sprName": "d1_CLArm", "clothesPos": {"x": -0.4, "y": 0.1}},
            "CBody": {"sprName": "d1_CBody", "clothesPos": {"x": 0, "y": 0.05}},
            "CRArm": {"sprName": "d1_CRArm", "clothesPos": {"x": 0.4, "y": 0.1}},
            "CLLeg": {"sprName": "d1_CLLeg", "clothesPos": {"x": -0.2, "y": -0.6}},
            "CRLeg": {"sprName": "d1_CRLeg", "clothesPos": {"x": 0.2, "y": -0.6}},
            "Cape": {"sprName": "d1_Cape", "clothesPos": {"x": 0, "y": 0.2}},
            "CapeQ": {"sprName": "d1_CapeQ", "clothesPos": {"x": 0, "y": 0.1}}}, "clothesType": 0},
        "l1": {"clothesPosDic": {
            "CLArm": {"sprName": "l1_CLArm", "clothesPos": {"x": -0.45, "y": 0.12}},
            "CBody": {"sprName": "l1_CBody", "clothesPos": {"x": 0, "y": 0.02}},
            "CRArm": {"sprName": "l1_CRArm", "clothesPos": {"x": 0.45, "y": 0.12}},
            "CLLeg": {"sprName": "l1_CLLeg", "clothesPos": {"x": -0.25, "y": -0.65}},
            "CRLeg": {"sprName": "l1_CRLeg", "clothesPos": {"x": 0.25, "y": -0.65}},
            "Cape": {"sprName": "", "clothesPos": {"x": 0.1, "y": 0.3}},
            "CapeQ": {"sprName": "", "clothesPos": {"x": -0.1, "y": 0.3}}}, "clothesType": 1},
        "half": {"clothesPosDic": {
            "CLArm": {"sprName": "d1_CLArm", "clothesPos": {"x": -0.3, "y": 0}},
            "CBody": {"sprName": "d1_CBody", "clothesPos": {"x": 0, "y": 0.3}}}, "clothesType": 0}
    }})";

    // The order matters: the base world comes first because the files go into its folder, and the
    // component types are registered before a template names them.
    void SetUp() override {
        BodyPartsWorld::SetUp();
        RegisterCharacters();
        assets->Clip("Sounds/ChangeClothes", 60);
        // The clip has just been added, so the audio manager is dropped and made again; the
        // instance used by the tests is then not older than the clip.
        engine::object::DestroyImmediate(AudioManager::Instance()->gameObject());
        AudioManager::Instance();
        WriteTable(kTable);
        auto atlas = std::make_shared<engine::SpriteAtlas>();
        // Each outfit gets one sprite per part plus the folded and the "_jia" one. l1 has cape
        // sprites here too, so a bare cape in a test comes from the empty name in the table and
        // not from a gap in the atlas.
        for (const char* outfit : {"d1", "l1"}) {
            for (BodyEnum part : engine::EnumValues<BodyEnum>())
                atlas->Add(std::string(outfit) + "_" + std::string(engine::EnumName(part)),
                           engine::Sprite::CreateWithoutTexture({0, 0, 40, 40}));
            atlas->Add(std::string(outfit) + "_hold", engine::Sprite::CreateWithoutTexture({0, 0, 60, 50}));
            atlas->Add(std::string(outfit) + "_jia", engine::Sprite::CreateWithoutTexture({0, 0, 80, 60}));
        }
        Global()->allClothesSpriteAtlas = atlas;
        // The hit titles ground and rock let a falling garment settle on the ground line as well
        // as on the boxes the tests put up.
        Template("FloorClothes", R"({"name": "FloorClothes", "components": [
            {"type": "SpriteRenderer"}, {"type": "BoxCollider", "f": {"size": [1, 1, 1]}}, {"type": "DragMoveCam"},
            {"type": "UndressedClothes", "f": {"canMove": true, "hitTitles": ["ground", "rock"],
                                               "hitCharaTitles": ["characters_hand"]}}]})");
        Template("Effect/ChangeClothes", R"({"name": "ChangeClothes"})");
        // Loose garments are made from this template, so it has to be set before the first call of
        // Garment.
        Global()->floorClothes = engine::Resources::Get().LoadTemplate("FloorClothes");
        GroundLine(-4);
        Frame();
    }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so a read
    // that follows sees the complete text.
    void WriteTable(const std::string& text) { std::ofstream(dir / "Resources" / "ClothesData.json") << text; }

    // Goes through the global object, so it finds nothing useful until SetUp has set the atlas
    // there.
    static std::shared_ptr<engine::Sprite> Spr(const std::string& name) { return MyGlobal::Instance()->GetClothesSpr(name); }

    // The "Body" children of a figure or mannequin, wearing `outfit`'s sprites ("" for none).
    static void Body(engine::GameObject* o, const std::string& outfit) {
        // Call this before adding the holder, which looks for these children. The parts stay at
        // the origin of Body: it sets sprites but applies no table positions.
        engine::GameObject* body = MakeObject("Body", o);
        MakeObject("HitBodyPoint", body)->transform()->SetLocalPosition({0, 0.1f, 0});
        for (BodyEnum part : engine::EnumValues<BodyEnum>()) {
            auto* sr = MakeObject(std::string(engine::EnumName(part)), body)->AddComponent<engine::SpriteRenderer>();
            if (!outfit.empty()) sr->SetSprite(Spr(outfit + "_" + std::string(engine::EnumName(part))));
        }
    }
    // A character with a clothes holder, wearing `outfit`.
    Character* Dressed(const std::string& name, engine::Vector3 at, const std::string& outfit) {
        // The outfit is captured by value, and the body is complete before the holder is added.
        // The holder's name is not set here, as the character reads it from the body sprite.
        return Figure<Character>(name, at, {}, [outfit](engine::GameObject* o) {
            Body(o, outfit);
            o->AddComponent<SetClothes>();
        });
    }
    static SetClothes* HolderOf(engine::Component* c) { return c->GetComponent<SetClothes>(); }
    static engine::SpriteRenderer* PartSr(engine::Component* owner, BodyEnum part) {
        // The owner must have been built with Body: the child is used without a null check.
        return owner->transform()->Find("Body/" + std::string(engine::EnumName(part)))->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    static std::string PartSprite(engine::Component* owner, BodyEnum part) {
        engine::SpriteRenderer* sr = PartSr(owner, part);
        // A part without a sprite reads as "", the same as an empty sprite name in the table.
        return sr->sprite() ? sr->sprite()->name : "";
    }

    // A started loose garment of `outfit` at pos.
    UndressedClothes* Garment(const std::string& outfit, engine::Vector3 pos) {
        UndressedClothes* g = ClothesLook::TakeGarment("test", pos, outfit);
        // The frame lets the garment start, so its sprite and box are ready when the caller gets
        // it.
        Frame();
        return g;
    }
    // The active loose garments showing `outfit`.
    std::vector<UndressedClothes*> Loose(const std::string& outfit) {
        std::vector<UndressedClothes*> out;
        for (UndressedClothes* g : e.FindObjectsOfType<UndressedClothes>())
            if (g->clothesName == outfit) out.push_back(g);
        return out;
    }

    // A rack of `outfit` at pos (the object is named after it) with a 1 x 1.6 box.
    WardrobeClothes* Rack(const std::string& outfit, engine::Vector3 pos) {
        engine::GameObject* o = Obj(outfit, LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 1.6f, 1});
        // The hit point gets no offset, unlike in Body, so a rack is reached at its own position.
        // It has no part children, as it shows an outfit with one sprite.
        MakeObject("HitBodyPoint", MakeObject("Body", o));
        // The name is set before the frame below starts the components that read it.
        o->AddComponent<SetClothes>()->clothesName = outfit;
        auto* rack = o->AddComponent<WardrobeClothes>();
        Frame();
        return rack;
    }
    WardrobeClothes_CharacterLike* Mannequin(const std::string& outfit, engine::Vector3 pos) {
        engine::GameObject* o = Obj("Mannequin", LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        // The parts are left bare even when an outfit is given, so whatever the mannequin shows
        // afterwards it put on by itself from the holder's name.
        Body(o, "");
        o->AddComponent<SetClothes>()->clothesName = outfit;
        auto* m = o->AddComponent<WardrobeClothes_CharacterLike>();
        Frame();
        return m;
    }
    // Log entries beginning with `prefix`.
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 can match at the very start alone, which makes it a prefix test;
        // the bool adds 0 or 1.
        for (const std::string& l : log) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    static int ClickEvents() {
        int n = 0;
        // Counts click events of any outfit by their shared prefix, while Events compares the full
        // name with its label. A test uses both to show that no other click was sent.
        for (const std::string& a : AnalyticsNames()) n += a.rfind(ClothesLook::kClickEvent, 0) == 0;
        return n;
    }
    int Events(const std::string& name) {
        int n = 0;
        for (const std::string& a : AnalyticsNames()) n += a == name;
        return n;
    }
};
