/*
 * Runs the authoring helpers against objects built in code, without a scene file, by direct call,
 * by button press or by stepping the engine. The catalogue writer leaves its result as a log line,
 * so its tests fetch that line from the shared log sink and parse it back, which ties the writer's
 * format to the reader's. The fixture clears the sink before each test, because a line left by an
 * earlier one would be picked up as the current result. The remaining tests read the outcome from
 * the objects themselves.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "characters/authoring/SkeletonExportLayout.h"
#include "characters/wand/DW_SaveData_Editor.h"
#include "characters/wand/DW_WandData.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ImmediateGui.h"
#include "tests/support/LogLines.h"

using engine::Vector3;

namespace {

class AuthoringToolsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::LogSink::Get().Clear(); }
    engine::GameObject* Obj(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = e.CreateObject(name);
        if (parent) o->transform()->SetParent(parent->transform(), false);
        return o;
    }
    // A part whose sprite sits one level down, behind a decoration.
    engine::GameObject* Part(engine::GameObject* wand, const std::string& holder, const std::string& sprite, Vector3 at) {
        engine::GameObject* h = Obj(holder, wand);
        // The decoration is created before the sprite, so the sprite gets sibling index 1. The
        // catalogue test relies on this when it expects sortingOrder 1.
        Obj(holder + "_deco", h);
        engine::GameObject* s = Obj(sprite, h);
        s->transform()->SetLocalPosition(at);
        s->AddComponent<engine::SpriteRenderer>();
        return s;
    }
    static std::shared_ptr<engine::Sprite> Named(const std::string& name) {
        auto s = engine::Sprite::CreateWithoutTexture({0, 0, 10, 10});
        s->name = name;
        return s;
    }
    // Returns the first Info line that starts with '[', or an empty string if there is none. A
    // caller can therefore tell "nothing was written" from an empty catalogue, which is logged as
    // "[]".
    std::string LoggedList() const {
        for (const auto& l : engine::LogSink::Get().Lines())
            if (l.level == engine::LogLevel::Info && !l.text.empty() && l.text.front() == '[') return l.text;
        return {};
    }
    engine::Engine e;
};

TEST_F(AuthoringToolsTest, CatalogueWriterLogsFourRecordsPerWandThatTheCatalogueReaderLoadsBack) {
    auto* editor = Obj("Editor")->AddComponent<DW_SaveData_Editor>();
    const char* lights[] = {"light_pink", "light_blue"};
    for (int w = 0; w < 2; ++w) {
        engine::GameObject* wand = Obj("Wand" + std::to_string(w));
        Part(wand, "Stick", "stick_" + std::to_string(w), {0, 0.5f * w, 0});
        // Channels are whole bytes divided by 255, so the hex text must come back exactly: 1,
        // 0x8F, 0xD0 gives "FF8FD0".
        Part(wand, "Light", "glow", {0, 2.2f, 0})->GetComponent<engine::SpriteRenderer>()->color =
            w == 0 ? engine::Color(1, 0x8F / 255.0f, 0xD0 / 255.0f, 1) : engine::Color(0x7F / 255.0f, 0xC8 / 255.0f, 1, 1);
        Part(wand, "Frame", "frame_" + std::to_string(w), {0.1f, 1.5f, 0});
        Part(wand, "Stone", "stone_" + std::to_string(w), {0, 1.9f, 0});
        // Fifth child, after the four parts. It carries no sprite; its name alone becomes the name
        // of the light record.
        Obj(lights[w], wand);
        editor->wandItem.emplace_back(wand);
    }
    // With one child instead of five this wand yields an error and no records, so two full wands
    // times four parts leave 8.
    engine::GameObject* shortWand = Obj("Short");
    Obj("only", shortWand);
    editor->wandItem.emplace_back(shortWand);

    editor->SaveList();

    EXPECT_TRUE(HasLogLine(engine::LogLevel::Error, "Short needs five children"));
    EXPECT_TRUE(editor->wandChipDetailsList.empty()) << "the scratch list is cleared";
    std::map<std::string, WandChipDetails> read;
    ASSERT_TRUE(DW_WandData::ReadCatalogue(LoggedList(), read)) << LoggedList();
    std::vector<WandChipDetails> records;
    // Parsed a second time into a vector, because the map is keyed by name and loses the order in
    // which the records were written.
    ASSERT_TRUE(engine::FromJson(LoggedList(), records));
    ASSERT_EQ(records.size(), 8u);
    const WandChipType order[] = {WandChipType::stick, WandChipType::light, WandChipType::frame, WandChipType::stone};
    // Records come in groups of four per wand, so i % 4 gives the part and i / 4 the wand: record
    // 5 is the light of the second wand.
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].chipType, order[i % 4]) << i;
    EXPECT_EQ(records[0].chipName, "stick_0");
    EXPECT_EQ(records[1].chipName, "light_pink") << "a light is named by the wand's fifth child";
    EXPECT_EQ(records[1].hexColor, "FF8FD0");
    EXPECT_EQ(records[5].hexColor, "7FC8FF");
    EXPECT_EQ(records[4].lPos.y, 0.5f);
    EXPECT_EQ(records[2].lPos.x, 0.1f);
    EXPECT_EQ(records[3].sortingOrder, 1) << "the sprite's sibling index";
    // The map reaches 8 only if the names are distinct. Both light sprites are called "glow", so
    // naming lights by their sprite would merge two entries and give 7.
    EXPECT_EQ(read.size(), 8u);
    EXPECT_EQ(read["light_blue"].hexColor, "7FC8FF");
}

TEST_F(AuthoringToolsTest, CatalogueWriterRunsFromItsOnScreenButton) {
    Obj("Editor")->AddComponent<DW_SaveData_Editor>();
    e.Step(1.0f / 60);
    engine::ImmediateGui::Press("存储");
    e.Step(1.0f / 60);
    EXPECT_TRUE(LoggedList().empty()) << "the plain save button writes nothing";
    engine::ImmediateGui::Press("存储List");
    e.Step(1.0f / 60);
    // No wand was assigned, yet the list button still logs a list, an empty one.
    EXPECT_EQ(LoggedList(), "[]");
}

// The slot CBody holds an attachment of its own name, while CLArm holds only "other". The second
// case must not fall back to the 9, 9 of that attachment.
constexpr const char* kExport = R"({
    "skins": {"default": {
        "CBody": {"CBody": {"x": 1.25, "y": -0.5, "width": 40, "height": 60}},
        "CLArm": {"other": {"x": 9, "y": 9}}
    }}
})";

TEST_F(AuthoringToolsTest, SkeletonLayoutPlacesPartsNamedLikeTheirSlotAndAttachment) {
    engine::GameObject* body = Obj("CBody");
    // The start z of 3 differs from the expected 0, which shows that the whole local position is
    // replaced and not just x and y.
    body->transform()->SetLocalPosition({7, 7, 3});
    body->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* arm = Obj("CLArm");
    arm->transform()->SetLocalPosition({2, 3, 0});
    arm->AddComponent<engine::SpriteRenderer>();
    auto* layout = Obj("Layout")->AddComponent<Ren_GUGE>();
    // Objects and sprites are paired by index: entry 0 is the body with "body_a", entry 1 the arm
    // with "arm_a". The arm gets its sprite even though its placement fails.
    layout->transformS = {engine::Ref<engine::GameObject>(body), engine::Ref<engine::GameObject>(arm)};
    layout->sprites = {Named("body_a"), Named("arm_a")};
    layout->JSON = std::make_shared<engine::TextAsset>();
    layout->JSON->text = kExport;
    // The fields have to be filled before this step, since the layout is applied while the engine
    // runs the frame.
    e.Step(1.0f / 60);

    EXPECT_EQ(body->transform()->localPosition(), Vector3(1.25f, -0.5f, 0));
    EXPECT_EQ(body->GetComponent<engine::SpriteRenderer>()->sprite()->name, "body_a");
    EXPECT_EQ(arm->transform()->localPosition(), Vector3(2, 3, 0)) << "no attachment named like the part: kept";
    EXPECT_EQ(arm->GetComponent<engine::SpriteRenderer>()->sprite()->name, "arm_a");
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Warning, "no attachment \"CLArm\""));

    engine::GameObject* loose = Obj("CBody");
    EXPECT_FALSE(PlaceFromSkeletonExport(loose->transform(), "CBody", "not json"));
    EXPECT_EQ(loose->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST_F(AuthoringToolsTest, SpriteListsHandOutByNamePrefixAndInOrder) {
    auto* all = Obj("All")->AddComponent<MyAllSprite>();
    auto* sr = Obj("Part")->AddComponent<engine::SpriteRenderer>();
    // "coat_blue" stands before "coat" on purpose: both begin with "coat", and the earlier entry
    // wins over the exact match. The chosen sprite is also taken out of the list, leaving two.
    MyAllSprite::SpriteList list = {Named("hat_red"), Named("coat_blue"), Named("coat")};
    all->OnSprite("coat", sr, list);
    EXPECT_EQ(sr->sprite()->name, "coat_blue");
    ASSERT_EQ(list.size(), 2u);
    all->OnSprite("boot", sr, list);
    EXPECT_EQ(sr->sprite()->name, "coat_blue") << "no match changes nothing";
    // Without a name the front entry is taken: from hat_red, coat it hands out hat_red and leaves
    // coat.
    all->OnSprite(sr, list);
    EXPECT_EQ(sr->sprite()->name, "hat_red");
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(AuthoringToolsTest, SkeletonPartOrderNeedsExactlyTwoChildren) {
    for (int children : {2, 3}) {
        engine::GameObject* root = Obj("Skel");
        std::vector<engine::SpriteRenderer*> parts;
        for (int i = 0; i < children; ++i) parts.push_back(Obj("p", root)->AddComponent<engine::SpriteRenderer>());
        root->AddComponent<spineRest>()->CreTouShi();
        if (children == 2) {
            EXPECT_EQ(parts[0]->sortingOrder, -5);
            EXPECT_EQ(parts[1]->sortingOrder, 5);
        } else {
            for (auto* p : parts) EXPECT_EQ(p->sortingOrder, 0);
        }
    }
}

}  // namespace
