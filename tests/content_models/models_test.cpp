// The 66 animal models load cleanly and keep the conventions the herd member relies on: the
// animator's parts as direct children, the body as the first renderer, a "Blink" blend shape on
// the head, about one unit tall, feet a little below the origin, facing -z.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/json_file.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/storage/folders.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

std::vector<std::string> Roster() {
    Json names;
    const std::string file = Folders::AssetFolder() + "/CharacterSO/manifest.json";
    EXPECT_TRUE(ReadJsonFile(file, file, names));
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(n.get<std::string>());
    return out;
}

Bounds ModelBounds(GameObject* model) {
    Bounds b;
    bool first = true;
    for (auto* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
        if (first)
            b = r->bounds();
        else
            b.Encapsulate(r->bounds());
        first = false;
    }
    return b;
}

TEST(AnimalModels, EveryAnimalOfTheRosterLoadsWithItsParts) {
    TestWorld tw;
    const auto roster = Roster();
    ASSERT_EQ(roster.size(), 66u);
    for (const std::string& name : roster) {
        SCOPED_TRACE(name);
        auto* tpl = Resources::Load<GameObject>("CharacterPrefabs/Character_" + name);
        ASSERT_NE(tpl, nullptr);
        EXPECT_EQ(tpl->name(), "Character_" + name);
        Transform* body = tpl->transform()->Find("Body");
        Transform* head = tpl->transform()->Find("Head");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(head, nullptr);
        // Legs (or fins, flippers, tentacles): at least the front pair.
        EXPECT_NE(tpl->transform()->Find("LegFL"), nullptr);
        EXPECT_NE(tpl->transform()->Find("LegFR"), nullptr);

        // The body is the renderer the glow goes to.
        auto* first = tpl->GetComponentInChildren<Renderer>(true);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->gameObject(), body->gameObject());

        for (auto* r : tpl->GetComponentsInChildren<MeshRenderer>(true)) {
            SCOPED_TRACE(r->gameObject()->name());
            ASSERT_NE(r->sharedMesh(), nullptr);
            EXPECT_FALSE(r->sharedMesh()->isPlaceholder());
            Material* m = r->sharedMaterial();
            ASSERT_NE(m, nullptr);
            EXPECT_FALSE(m->isPlaceholder());
            for (const char* p : {"_Color", "_GlowFade", "_GlowColor", "_BlinkingFrequency"})
                EXPECT_TRUE(m->HasProperty(p)) << p;
            EXPECT_EQ(m->GetFloat("_GlowFade"), 0.0f);
        }
        Mesh* headMesh = head->GetComponent<MeshRenderer>()->sharedMesh();
        ASSERT_NE(headMesh, nullptr);
        EXPECT_GE(headMesh->GetBlendShapeIndex("Blink"), 0);
        for (const char* part : {"EyeL", "EyeR", "PupilL", "PupilR", "LidL", "LidR"})
            EXPECT_GE(headMesh->FindPart(part), 0) << part;
    }
    EXPECT_FALSE(tw.log().Contains("", LogLevel::Warning)) << tw.log().Dump();  // no warning nor error
}

TEST(AnimalModels, StandOnTheirFeetAboutOneUnitTallFacingMinusZ) {
    TestWorld tw;
    for (const std::string& name : Roster()) {
        SCOPED_TRACE(name);
        auto* tpl = Resources::Load<GameObject>("CharacterPrefabs/Character_" + name);
        ASSERT_NE(tpl, nullptr);
        GameObject* model = Instantiate(tpl);
        const Bounds b = ModelBounds(model);
        // The feet stand at minus the pivot height the member gives the animal (0.02 to 0.33).
        EXPECT_LE(b.min().y, -0.015f);
        EXPECT_GE(b.min().y, -0.36f);
        EXPECT_GT(b.size().y, 0.45f);
        EXPECT_LT(b.size().y, 1.4f);
        EXPECT_LT(b.size().x, 1.0f);
        EXPECT_LT(b.size().z, 1.9f);
        // The head is at the front (-z).
        const float headZ = model->transform()->Find("Head")->GetComponent<MeshRenderer>()->bounds().center.z;
        const float bodyZ = model->transform()->Find("Body")->GetComponent<MeshRenderer>()->bounds().center.z;
        EXPECT_LT(headZ, bodyZ);
    }
}

TEST(AnimalModels, TheBlinkShutsTheLidsOverTheEyes) {
    TestWorld tw;
    auto* tpl = Resources::Load<GameObject>("CharacterPrefabs/Character_Pig");
    ASSERT_NE(tpl, nullptr);
    Mesh* head = tpl->transform()->Find("Head")->GetComponent<MeshRenderer>()->sharedMesh();
    ASSERT_NE(head, nullptr);
    const auto& shape = head->blendShapes()[static_cast<size_t>(head->GetBlendShapeIndex("Blink"))];
    const MeshPart& eye = head->parts()[static_cast<size_t>(head->FindPart("EyeL"))];
    const MeshPart& pupil = head->parts()[static_cast<size_t>(head->FindPart("PupilL"))];
    const int lidIndex = head->FindPart("LidL");
    bool found = false;
    for (const auto& t : shape.targets) {
        if (t.part != lidIndex) continue;
        found = true;
        ASSERT_TRUE(t.position && t.scale);
        // Shut, the lid is centred on the eye and larger than eye and pupil together.
        EXPECT_NEAR((*t.position - eye.position).Magnitude(), 0.0f, 1e-3f);
        const float reach = (pupil.position - eye.position).Magnitude() + pupil.scale.x / 2;
        EXPECT_GT(t.scale->x / 2, reach);
        EXPECT_GT(t.scale->y / 2, eye.scale.y / 2);
    }
    EXPECT_TRUE(found);
}

TEST(AnimalModels, TheAnimalControllerMovesTheirLegs) {
    TestWorld tw;
    auto* controller = Resources::Load<AnimatorController>("animators/Animal");
    ASSERT_NE(controller, nullptr);
    // A quadruped, a biped, fins and a box monster.
    for (const char* name : {"Pig", "Duck", "Fish", "CubeZilla"}) {
        SCOPED_TRACE(name);
        auto* tpl = Resources::Load<GameObject>(std::string("CharacterPrefabs/Character_") + name);
        ASSERT_NE(tpl, nullptr);
        GameObject* model = Instantiate(tpl);
        auto* animator = model->AddComponent<Animator>();
        animator->SetController(Ref<AnimatorController>(controller));
        Transform* legL = model->transform()->Find("LegFL");
        Transform* legR = model->transform()->Find("LegFR");
        const Quaternion restL = legL->localRotation();
        // The run swings each leg 35 degrees either way, the two front legs against each other.
        EXPECT_TRUE(
            tw.RunUntil([&] { return Quaternion::Angle(restL, legL->localRotation()) > 20.0f; }, 0.3));
        EXPECT_GT(Quaternion::Angle(legL->localRotation(), legR->localRotation()), 40.0f);
    }
    EXPECT_FALSE(tw.log().Contains("", LogLevel::Warning)) << tw.log().Dump();  // no warning nor error
}

}  // namespace
}  // namespace engine
