/*
 * Loads scene fixtures by name through the world and checks both outcomes: a good file yields a
 * complete object graph, a bad one yields logged errors and no objects. The expected names,
 * positions and messages mirror the fixture files, so the two must change together. Successful
 * loads are checked for a plain hierarchy first, then for template instances with overrides.
 * Failed loads are checked by message, by number of errors and by what the world holds afterwards.
 * Mover::awakeCount is static and outlives a single world, so it has to be zeroed before a load
 * whose count matters.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "tests/engine/assets/assets_fixture.h"
#include "tests/engine/assets/fixture_types.h"

namespace engine::testing {
namespace {

using SceneFileTest = AssetsTest;

// Returns the first object in the world's own list with this name, inactive ones included, or
// null. Empty entries are skipped before the name is read. Ownership stays with the world, so the
// pointer is good only while the object lives.
GameObject* FindAny(World& w, const std::string& name) {
    for (auto& o : w.objects())
        if (o && o->name() == name) return o.get();
    return nullptr;
}

TEST_F(SceneFileTest, BuildsObjectsTransformsComponentsAndReferences) {
    Mover::awakeCount = 0;
    // Asserted, not merely expected, because the lookups below all depend on the loaded scene; on
    // failure the log dump shows the reason.
    ASSERT_TRUE(world().LoadSceneNow("Good")) << tw->log().Dump();
    EXPECT_EQ(tw->log().Count(LogLevel::Error), 0) << tw->log().Dump();
    EXPECT_EQ(world().ActiveScene().name, "Good");

    GameObject* root = GameObject::Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 8);  // "Ground" in the fixtures' settings/project.json
    EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(root->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root->transform()->localScale(), Vector3(2, 2, 2));

    // The lookup through the parent has to reach the child even though it is inactive, as the next
    // check requires.
    Transform* child = root->transform()->Find("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->gameObject()->activeSelf());
    EXPECT_EQ(child->gameObject()->layer(), 9);
    Transform* grandchild = child->Find("Grandchild");
    ASSERT_NE(grandchild, nullptr);

    auto* m = root->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 4.5f);
    EXPECT_EQ(m->count, 3);
    EXPECT_EQ(m->label, "lead");
    EXPECT_TRUE(m->flag);
    EXPECT_EQ(m->direction, Vector3(0, 0, 1));
    // A channel of 128 out of 255 is about 0.50196. The tolerance of 1e-4 is tight enough to tell
    // it from a plain 0.5.
    EXPECT_NEAR(m->tint.g, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(m->steps, (std::vector<int>{1, 2, 3}));

    // References by path: an object, a transform, a named component, a component by field type.
    GameObject* other = GameObject::Find("Other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(m->target.get(), child->gameObject());
    EXPECT_EQ(m->anchor.get(), grandchild);
    EXPECT_EQ(m->buddy.get(), other->GetComponent<Mover>());
    EXPECT_EQ(m->implicitBuddy.get(), other->GetComponent<Mover>());
    // The size is asserted before the entries are indexed. An empty reference keeps its slot:
    // entry 1 is unset, yet root still sits at index 2.
    ASSERT_EQ(m->list.size(), 3u);
    EXPECT_EQ(m->list[0].get(), other);
    EXPECT_FALSE(m->list[1]);
    EXPECT_EQ(m->list[2].get(), root);
    // A disabled component can still be the target of a reference: buddy and implicitBuddy both
    // resolved to this one.
    EXPECT_FALSE(other->GetComponent<Mover>()->enabled());

    // References to assets: the same objects Resources hands out.
    EXPECT_EQ(m->prefab.get(), Resources::Load<GameObject>("Prefabs/g_coin"));
    ASSERT_TRUE(m->text);
    EXPECT_EQ(m->text->text(), "hello, world\n");
    ASSERT_TRUE(m->animal);
    EXPECT_EQ(m->animal->animalName, "Rhino");

    // A transform of a registered transform type, with its own fields.
    GameObject* panel = GameObject::Find("Panel");
    ASSERT_NE(panel, nullptr);
    // The cast succeeds only if the object was built with a TestRect as its transform, rather than
    // a plain Transform with extra data beside it.
    auto* rect = dynamic_cast<TestRect*>(panel->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(rect->anchorMin, Vector2(0.25f, 0.5f));

    // Awake ran once per active component, after the whole file (references included) existed.
    EXPECT_EQ(m->awakeSpeed, 4.5f);
    EXPECT_TRUE(m->awakeTargetSet);
}

// Compares two instances of the g_coin template in one scene. CoinA overrides the coin's value to
// 5, while the unnamed instance still has 1, so an override must not leak into the template or its
// other copies.
TEST_F(SceneFileTest, TemplateInstancesTakeOverridesAndPointInsideThemselves) {
    ASSERT_TRUE(world().LoadSceneNow("Good")) << tw->log().Dump();
    GameObject* coin = GameObject::Find("CoinA");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->tag(), "Coin");
    EXPECT_EQ(coin->transform()->localPosition(), Vector3(0, 1, 0));
    auto* c = coin->GetComponent<Coin>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 5);
    EXPECT_EQ(c->awakeValue, 5);  // the override was in place before Awake

    Transform* sparkle = coin->transform()->Find("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(c->sparkle.get(), sparkle);  // the template's own reference, re-pointed at the copy
    auto* sm = sparkle->GetComponent<Mover>();
    ASSERT_NE(sm, nullptr);
    EXPECT_FLOAT_EQ(sm->speed, 9.0f);
    EXPECT_EQ(sparkle->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(sparkle->localPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(sm->target.get(), coin);
    EXPECT_EQ(sm->awakeSpeed, 9.0f);

    // The scene refers into the instance by its own name for it.
    EXPECT_EQ(GameObject::Find("Holder")->GetComponent<Mover>()->target.get(), sparkle->gameObject());

    // An instance without a name keeps the template's; "active": false holds it back.
    GameObject* plain = FindAny(world(), "g_coin");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_EQ(plain->GetComponent<Coin>()->value, 1);
    // Awake has not run on the inactive instance, so awakeValue is still -1, where the active
    // CoinA recorded 5.
    EXPECT_EQ(plain->GetComponent<Coin>()->awakeValue, -1);
    EXPECT_EQ(plain->scene(), coin->scene());

    // The instances belong to the scene: the next single load takes them away.
    Ref<GameObject> keep(coin);
    // The callback creates nothing and reports success, so any object left after this load would
    // be a leftover of Good.
    world().RegisterScene("Empty", [](World&, const std::string&) { return true; });
    ASSERT_TRUE(world().LoadSceneNow("Empty"));
    // The reference turns false once its object is destroyed. The raw coin pointer must not be
    // used after the load.
    EXPECT_FALSE(keep);
    EXPECT_EQ(world().ObjectCount(), 0u);
}

// One bad fixture and its expected error. The loop builds the full text from both members: BadTag
// gives "fixtures/scenes/BadTag.json: $.objects[0].tag: 'Plyer' is not a tag".
struct BadScene {
    const char* scene;
    const char* message;  // the whole error after the file's name
};

TEST_F(SceneFileTest, BadFilesLoadNothingAndNameTheFileAndJsonPath) {
    // Indices in the JSON paths count from zero, so $.objects[1].components[0] is the first
    // component of the second object.
    const BadScene cases[] = {
        {"BadJson", "line 3, column 18: malformed JSON"},
        {"WrongType", "$.objects[1].components[0].fields.speed: expected a number, found a string"},
        {"UnknownType", "$.objects[0].components[0].type: unknown component type 'Nope'"},
        {"UnknownField", "$.objects[0].components[0].fields.sped: unknown field of Mover"},
        {"Dangling", "$.objects[0].components[0].fields.target: no object 'Root/Missing' in this file"},
        {"WrongComponent", "$.objects[0].components[0].fields.buddy: 'A' has no Coin component"},
        {"MissingAsset", "$.objects[0].components[0].fields.prefab: no asset at 'Prefabs/nothing'"},
        {"WrongAssetType",
         "$.objects[0].components[0].fields.text: 'Prefabs/g_coin' is a GameObject, not a TextAsset"},
        {"EscapingAsset",
         "$.objects[0].components[0].fields.text.asset: '../scenes/Good' is not a resource path"},
        {"BadLayer", "$.objects[0].children[0].layer: no layer is named 'Lava'"},
        {"BadTag", "$.objects[0].tag: 'Plyer' is not a tag"},
        {"MissingTemplate", "$.objects[1].template: no asset at 'Prefabs/none'"},
        {"BrokenTemplate", "$.objects[0].template: 'BadPrefabs/WrongField' failed to load"},
        {"BadOverride", "$.objects[0].overrides.Nope: the template has no object 'Nope'"},
        {"UnknownKey", "$.objects[0].colour: unknown key of an object"},
    };
    for (const BadScene& c : cases) {
        SCOPED_TRACE(c.scene);
        // Drops the previous row's world with its log, so the error count and object count below
        // belong to this row alone.
        tw.reset();
        Mover::awakeCount = 0;
        const std::string file = std::string("fixtures/scenes/") + c.scene + ".json";
        EXPECT_FALSE(world().LoadSceneNow(c.scene));
        // Exactly one error is allowed: a mistake that set off follow-on errors for the same file
        // would fail here.
        EXPECT_EQ(ErrorsNaming(file), 1) << tw->log().Dump();
        EXPECT_TRUE(tw->log().Contains(file + ": " + c.message, LogLevel::Error)) << tw->log().Dump();
        EXPECT_EQ(world().ObjectCount(), 0u);
        EXPECT_EQ(world().Scenes().size(), 1u);  // only the persistent scene
        // Awake must not run on anything built before the error was found.
        EXPECT_EQ(Mover::awakeCount, 0);
        tw->Step();  // the world goes on
    }
}

// Loading goes on past the first mistake: a wrong value in object 0 must not hide an unresolved
// reference in object 1. The messages are matched by their beginnings only.
TEST_F(SceneFileTest, EveryErrorOfAFileIsReported) {
    EXPECT_FALSE(world().LoadSceneNow("TwoErrors"));
    const std::string file = "fixtures/scenes/TwoErrors.json: ";
    EXPECT_EQ(ErrorsNaming("fixtures/scenes/TwoErrors.json"), 2) << tw->log().Dump();
    EXPECT_TRUE(tw->log().Contains(file + "$.objects[0].components[0].fields.speed: expected a number"));
    EXPECT_TRUE(tw->log().Contains(file + "$.objects[1].components[0].fields.target: no object 'Nobody'"));
}

TEST_F(SceneFileTest, AFailedLoadKeepsTheSceneThatWasThere) {
    ASSERT_TRUE(world().LoadSceneNow("Good"));
    // Counted after Good has loaded, so equality later shows that the refused load neither removed
    // nor added objects.
    const size_t before = world().ObjectCount();
    EXPECT_FALSE(world().LoadSceneNow("Dangling"));
    EXPECT_EQ(world().ActiveScene().name, "Good");
    EXPECT_EQ(world().ObjectCount(), before);
    EXPECT_FALSE(world().SceneExists("NoSuchScene"));
    // Pasted into a file path this name would lead back to the real Good.json, so it has to be
    // refused as a name.
    EXPECT_FALSE(world().SceneExists("../scenes/Good"));
    EXPECT_FALSE(world().LoadSceneNow("NoSuchScene"));
}

}  // namespace
}  // namespace engine::testing
