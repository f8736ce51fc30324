/*
 * Pins down when renderers share a material and when they get their own. A shared material is
 * assigned by pointer; asking for material() or materials() puts a private copy in the slot, and
 * from then on the shared accessor returns that copy too. Property blocks are the other way to
 * vary one renderer: their values are copied in and the material stays untouched. The last test
 * builds a material from a JSON resource and assigns it through a field name.
 */
#include "engine/asset/SceneReader.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using render_test::RenderTest;

namespace {

class MaterialTest : public RenderTest {
protected:
    SpriteRenderer* MakeRenderer(const std::string& name) { return engine.CreateObject(name)->AddComponent<SpriteRenderer>(); }
};

}  // namespace

TEST_F(MaterialTest, ShadersAreFoundByNameAndSharedPerName) {
    auto a = Shader::Find("SSMCustom/Sprites/Default");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "SSMCustom/Sprites/Default");
    // Equal pointers, not just equal names: a second lookup returns the same shader object.
    EXPECT_EQ(Shader::Find("SSMCustom/Sprites/Default"), a);
    EXPECT_NE(Shader::Find(kSpritesDefaultShader), a);
    EXPECT_EQ(Shader::Find(""), nullptr);
    EXPECT_TRUE(LoggedError("empty shader name"));
}

TEST_F(MaterialTest, MaterialInstancingLeavesTheSharedMaterialAloneAndKeepsOneInstance) {
    auto water = std::make_shared<Material>(Shader::Find("SSMCustom/Sprites/Default"));
    water->name = "WaterMat";
    water->SetFloat("_IfMask", 0);
    auto* a = MakeRenderer("A");
    auto* b = MakeRenderer("B");
    a->SetSharedMaterial(water);
    b->SetSharedMaterial(water);

    // Calling this getter changes state: the slot no longer holds water afterwards. Code that only
    // wants to look should use sharedMaterial().
    auto inst = a->material();
    ASSERT_NE(inst, nullptr);
    EXPECT_NE(inst, water) << "the first access copies";
    EXPECT_EQ(a->material(), inst) << "later accesses return the same copy";
    EXPECT_EQ(a->sharedMaterial(), inst) << "the copy now sits in the slot";
    EXPECT_EQ(inst->name, "WaterMat (Instance)");
    EXPECT_EQ(inst->shaderName(), "SSMCustom/Sprites/Default");
    EXPECT_FLOAT_EQ(inst->GetFloat("_IfMask"), 0) << "the copy starts with the shared values";

    inst->SetColor({1, 1, 1, 0});
    inst->SetFloat("_IfMask", 1);
    EXPECT_EQ(water->color(), Color::White());
    EXPECT_FLOAT_EQ(water->GetFloat("_IfMask"), 0);
    EXPECT_EQ(b->sharedMaterial(), water) << "another renderer keeps the shared one";

    // Assigning a shared material again makes the next access copy again.
    a->SetSharedMaterial(water);
    // inst is still held here, so its address cannot be reused and a different pointer really
    // means a new copy.
    auto second = a->material();
    EXPECT_NE(second, inst);
    EXPECT_NE(second, water);
}

TEST_F(MaterialTest, MaterialListsAreCopiedPerRendererAndSpritesStartWithTheDefault) {
    auto* r = MakeRenderer("Figure");
    EXPECT_EQ(r->sharedMaterial(), Material::DefaultSprite());
    EXPECT_EQ(r->sharedMaterial()->shaderName(), kSpritesDefaultShader);
    EXPECT_EQ(MakeRenderer("Other")->sharedMaterial(), r->sharedMaterial()) << "one default per engine";

    auto m1 = std::make_shared<Material>(Shader::Find("Spine/Skeleton"));
    auto m2 = std::make_shared<Material>(Shader::Find("Spine/Skeleton"));
    // The null slot checks that copying keeps positions: own[2] stays null instead of being
    // dropped or filled.
    r->SetSharedMaterials({m1, m2, nullptr});
    auto own = r->materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], m1);
    EXPECT_NE(own[1], m2);
    EXPECT_EQ(own[2], nullptr);
    EXPECT_TRUE(r->IsInstance(own[0]));
    EXPECT_EQ(r->materials(), own) << "copies are made once";
    EXPECT_EQ(r->material(), own[0]);
    own[0]->SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(m1->color(), Color::White());

    Material copy(*own[0]);
    EXPECT_EQ(copy.color(), Color(1, 1, 1, 0.5f)) << "the copy constructor keeps every property";
    EXPECT_EQ(copy.shader(), own[0]->shader());
}

TEST_F(MaterialTest, PropertyBlocksSetGetAndClearEachType) {
    auto tex = Texture2D::Create(2, 2);
    MaterialPropertyBlock mpb;
    EXPECT_TRUE(mpb.isEmpty());
    mpb.SetFloat("_IfMask", 1);
    mpb.SetColor("_MaskColor", {1, 0.5f, 0, 1});
    mpb.SetFloat("_AlphaFactor", 0.5f);
    mpb.SetVector("_Magnitude", {1, 2, 3, 4});
    mpb.SetTexture("_MainTex", tex);
    EXPECT_FLOAT_EQ(mpb.GetFloat("_IfMask"), 1);
    EXPECT_EQ(mpb.GetColor("_MaskColor"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(mpb.GetVector("_Magnitude"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(mpb.GetTexture("_MainTex"), tex);
    EXPECT_FLOAT_EQ(mpb.GetFloat("_MaskThreshold"), 0) << "unset reads zero";
    EXPECT_FALSE(mpb.HasProperty("_MaskThreshold"));

    auto* r = MakeRenderer("Goods");
    EXPECT_FALSE(r->HasPropertyBlock());
    // The renderer is given -1.25 and the 9 is written to the block afterwards; reading -1.25 back
    // shows that the renderer took a copy of its own.
    mpb.SetFloat("_MaskThreshold", -1.25f);
    r->SetPropertyBlock(mpb);
    mpb.SetFloat("_MaskThreshold", 9);
    MaterialPropertyBlock readBack;
    // Seeds the output block with a value the renderer never had, to catch a read that merges
    // instead of replacing.
    readBack.SetFloat("stale", 3);
    r->GetPropertyBlock(readBack);
    EXPECT_FLOAT_EQ(readBack.GetFloat("_MaskThreshold"), -1.25f) << "the renderer keeps the values it was given";
    EXPECT_FALSE(readBack.HasProperty("stale")) << "reading replaces the block's contents";
    EXPECT_TRUE(r->HasPropertyBlock());
    EXPECT_EQ(r->sharedMaterial(), Material::DefaultSprite()) << "a property block does not instance the material";

    mpb.Clear();
    EXPECT_TRUE(mpb.isEmpty());
    // Handing over an empty block is how a renderer's overrides are removed.
    r->SetPropertyBlock(mpb);
    EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(MaterialTest, MaterialFilesLoadShaderAndProperties) {
    WriteResource("pics/sand.png",
                  AsString(Picture(1, 1, [](int, int) { return Color::White(); })->EncodeToPNG()));
    // The shape of a value picks its type: a number is a float, four numbers or "#00FF00" a colour
    // (alpha 1 when left out), and a vector or texture needs an object with that key. _Bad matches
    // none of these and is skipped with a log line, while the rest of the material still loads.
    WriteResource("mats/water.mat.json", R"({
        "shader": "SSMCustom/Sprites/Default",
        "properties": {
            "_IfMask": 1,
            "_MaskColor": [1, 0, 0, 0.5],
            "_Tint": "#00FF00",
            "_Wave": {"vector": [1, 2, 3, 4]},
            "_MainTex": {"texture": "pics/sand"},
            "_Bad": {"what": 1}
        }})");
    // A missing shader, unlike a bad property, refuses the whole file.
    WriteResource("mats/noshader.mat.json", R"({"properties": {}})");
    auto& res = Resources::Get();
    auto m = std::dynamic_pointer_cast<Material>(res.LoadAsset("mats/water"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "water");
    EXPECT_EQ(m->shaderName(), "SSMCustom/Sprites/Default");
    EXPECT_FLOAT_EQ(m->GetFloat("_IfMask"), 1);
    EXPECT_EQ(m->GetColor("_MaskColor"), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(m->GetColor("_Tint"), Color(0, 1, 0, 1));
    EXPECT_EQ(m->GetVector("_Wave"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m->GetTexture("_MainTex"), res.LoadAsset("pics/sand", "texture"));
    EXPECT_FALSE(m->HasProperty("_Bad"));
    EXPECT_TRUE(Logged("_Bad"));
    EXPECT_EQ(res.LoadAsset("mats/noshader", "material"), nullptr);
    EXPECT_TRUE(LoggedError("noshader"));

    auto* r = MakeRenderer("Tub");
    // The field setter resolves to the asset already loaded, hence the pointer comparison with m.
    ASSERT_TRUE(SetFieldByName(*r, "sharedMaterial", {{"asset", "mats/water"}, {"kind", "material"}}));
    EXPECT_EQ(r->sharedMaterial(), m);
}
