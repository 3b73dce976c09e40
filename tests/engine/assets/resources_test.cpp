/*
 * Loads fixture assets through Resources and checks identity, type matching, order, logging and
 * copying. Repeated loads in one world must give the same pointer, so many checks compare
 * addresses instead of contents. Templates are held apart from scene objects, and Instantiate
 * turns one into live objects whose Awake runs. The tests call world() before using Resources,
 * because that is what builds the world on the fixture folder.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "tests/engine/assets/assets_fixture.h"
#include "tests/engine/assets/fixture_types.h"

namespace engine::testing {
namespace {

using ResourcesTest = AssetsTest;

// Keeps the order of the list, so one comparison checks both which assets were loaded and their
// order.
template <typename T>
std::vector<std::string> Names(const std::vector<T*>& assets) {
    std::vector<std::string> out;
    for (T* a : assets) out.push_back(a->GetName());
    return out;
}

TEST_F(ResourcesTest, TemplatesLoadOncePerWorldAndStayOutOfTheScene) {
    world();
    // The coin's Sparkle child carries a Mover, so this static count also shows whether a child of
    // the template was woken.
    Mover::awakeCount = 0;
    GameObject* coin = Resources::Load<GameObject>("Prefabs/g_coin");
    ASSERT_NE(coin, nullptr) << tw->log().Dump();
    EXPECT_EQ(coin->name(), "g_coin");  // a template is named after its file
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/g_coin"), coin);
    // Asking for a component type loads the same template and returns the component on it, not a
    // second copy.
    EXPECT_EQ(Resources::Load<Coin>("Prefabs/g_coin"), coin->GetComponent<Coin>());
    EXPECT_EQ(coin->scene(), kAssetScene);
    // Never found, never woken, never updated.
    EXPECT_EQ(GameObject::Find("g_coin"), nullptr);
    EXPECT_EQ(FindObjectOfType<Coin>(true), nullptr);
    tw->StepFrames(3);
    EXPECT_EQ(Mover::awakeCount, 0);
    EXPECT_EQ(coin->GetComponent<Coin>()->awakeValue, -1);

    // The id is saved because the pointer dies with its world, and a new object could get the same
    // address.
    const uint64_t firstId = coin->GetInstanceID();
    // Resetting first ends the old world before the next is built. Assigning alone would build the
    // new one while the old was still alive.
    tw.reset();
    tw = std::make_unique<TestWorld>();
    GameObject* again = Resources::Load<GameObject>("Prefabs/g_coin");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), firstId);  // a new world reads its own copy
}

TEST_F(ResourcesTest, AMissingOrUnusableAssetIsNullAndLogged) {
    world();
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/nothing"), nullptr);
    EXPECT_TRUE(tw->log().Contains("Resources.Load: no asset at 'Prefabs/nothing'", LogLevel::Warning));
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/nothing"), nullptr);
    EXPECT_EQ(tw->log().Count(LogLevel::Warning), 1);  // once per path

    // The asset exists but is of another kind, so the result is null and the message gives both
    // types.
    EXPECT_EQ(Resources::Load<TextAsset>("Prefabs/g_coin"), nullptr);
    EXPECT_TRUE(tw->log().Contains("'Prefabs/g_coin' is a GameObject, not a TextAsset"));

    // Paths stay inside the asset folder.
    EXPECT_EQ(Resources::Load<TextAsset>("../assets_fixture"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("/etc/hostname"), nullptr);
    EXPECT_TRUE(tw->log().Contains("'/etc/hostname' is not a resource path"));
}

// Same answers as Load, but a missing path or a wrong type logs no warning or error. What it finds
// is shared with Load, as the equal pointers show.
TEST_F(ResourcesTest, TryLoadAnswersQuietly) {
    world();
    EXPECT_EQ(Resources::TryLoad<GameObject>("Prefabs/nothing"), nullptr);
    EXPECT_EQ(Resources::TryLoad<TextAsset>("Prefabs/g_coin"), nullptr);
    EXPECT_EQ(tw->log().Count(LogLevel::Warning) + tw->log().Count(LogLevel::Error), 0) << tw->log().Dump();
    GameObject* coin = Resources::TryLoad<GameObject>("Prefabs/g_coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/g_coin"), coin);
    EXPECT_EQ(Resources::TryLoad<Coin>("Prefabs/g_coin"), coin->GetComponent<Coin>());
}

TEST_F(ResourcesTest, BadTemplatesAndRecordsLoadNothingAndSayWhy) {
    world();
    struct Case {
        const char* path;
        const char* message;
    };
    // SelfLoop holds itself as a child and is caught because it is still being built when it is
    // asked for again. ObjectRef fails since a record belongs to no scene whose objects it could
    // point at.
    const Case cases[] = {
        {"BadPrefabs/WrongField",
         "fixtures/BadPrefabs/WrongField.json: $.components[0].fields.value: expected an integer, found a "
         "string"},
        {"BadPrefabs/SelfLoop",
         "fixtures/BadPrefabs/SelfLoop.json: $.children[0].template: 'BadPrefabs/SelfLoop' is still being "
         "built"},
        {"BadRecords/UnknownField",
         "fixtures/BadRecords/UnknownField.json: $.fields.cots: unknown field of TestAnimal"},
        {"BadRecords/UnknownType",
         "fixtures/BadRecords/UnknownType.json: $.type: unknown record type 'Dragon'"},
        {"BadRecords/ComponentType",
         "fixtures/BadRecords/ComponentType.json: $.type: 'Coin' is not a record type"},
        {"BadRecords/ObjectRef",
         "fixtures/BadRecords/ObjectRef.json: $.fields.model: references to objects belong in scene and "
         "template files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Resources::Load(c.path), nullptr);
        EXPECT_TRUE(tw->log().Contains(c.message, LogLevel::Error)) << tw->log().Dump();
        // A failed file is not read again.
        tw->log().Clear();
        EXPECT_EQ(Resources::Load(c.path), nullptr);
        EXPECT_EQ(tw->log().Count(LogLevel::Error), 0);
    }
}

TEST_F(ResourcesTest, LoadAllFollowsTheFolderManifest) {
    world();
    // The expected order isn't alphabetical: by file name a_ring would come first, so this shows
    // that the manifest decides.
    EXPECT_EQ(Names(Resources::LoadAll<GameObject>("Prefabs")),
              (std::vector<std::string>{"g_coin", "z_block", "a_ring"}));
    std::vector<TestAnimal*> animals = Resources::LoadAll<TestAnimal>("CharacterSO");
    ASSERT_EQ(Names(animals), (std::vector<std::string>{"Rhino", "Pug", "Ant"}));
    EXPECT_EQ(animals[0]->animalName, "Rhino");
    // A record's reference to a template leads to the same object that Load returns.
    EXPECT_EQ(animals[0]->model.get(), Resources::Load<GameObject>("Prefabs/a_ring"));
    EXPECT_TRUE(animals[1]->isBundle);
    EXPECT_EQ(animals[2]->cost, 50);
    EXPECT_EQ(animals[1], Resources::Load<TestAnimal>("CharacterSO/Pug"));
    EXPECT_EQ(animals[1]->resourcePath(), "CharacterSO/Pug");
    EXPECT_EQ(tw->log().Count(LogLevel::Warning) + tw->log().Count(LogLevel::Error), 0) << tw->log().Dump();

    // Only the asked-for type, in manifest order; several kinds may share an entry name.
    EXPECT_EQ(Names(Resources::LoadAll<TextAsset>("Mixed")), (std::vector<std::string>{"readme"}));
    EXPECT_EQ(Resources::LoadAll<Object>("Mixed").size(), 3u);
    EXPECT_TRUE(Resources::LoadAll<TestAnimal>("Prefabs").empty());
    std::vector<Coin*> coins = Resources::LoadAll<Coin>("Prefabs");
    // Three templates are listed but two coins come back: one without a Coin is left out, and no
    // null takes its place.
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[1]->value, 10);
}

TEST_F(ResourcesTest, FoldersWithoutAFullManifestWarnAndLoadEverything) {
    world();
    EXPECT_EQ(Names(Resources::LoadAll<TextAsset>("NoManifest")), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(tw->log().Contains("'NoManifest' has no manifest.json; loading in file-name order",
                                   LogLevel::Warning));

    // The manifest lists b, so it comes first. The unlisted a.txt is loaded after it, with a
    // warning.
    EXPECT_EQ(Names(Resources::LoadAll<TextAsset>("Unlisted")), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(
        tw->log().Contains("fixtures/Unlisted/manifest.json: 'a.txt' is not listed", LogLevel::Warning));

    EXPECT_TRUE(Resources::LoadAll<TextAsset>("NoSuchFolder").empty());
    EXPECT_TRUE(tw->log().Contains("no folder 'NoSuchFolder'", LogLevel::Warning));
}

TEST_F(ResourcesTest, KindsAreChosenByExtension) {
    world();
    // Two assets share the path Mixed/shiny, and the type asked for picks between them.
    auto* thing = Resources::Load<TestThing>("Mixed/shiny");
    ASSERT_NE(thing, nullptr) << tw->log().Dump();
    EXPECT_EQ(thing->word, "sparkly");
    EXPECT_EQ(thing->name(), "shiny");
    GameObject* shiny = Resources::Load<GameObject>("Mixed/shiny");
    ASSERT_NE(shiny, nullptr);
    EXPECT_EQ(shiny->name(), "shiny");

    auto* text = Resources::Load<TextAsset>("Texts/hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello, world\n");  // without the byte-order mark
    // Giving the extension leads to the asset already loaded, not to a second one.
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/hello.txt"), text);
}

TEST_F(ResourcesTest, InstantiatedTemplatesAreWholeCopies) {
    world();
    GameObject* original = Resources::Load<GameObject>("Prefabs/g_coin");
    ASSERT_NE(original, nullptr);
    // Awake has run by the time this returns, so awakeValue below is 1 without a frame being
    // stepped.
    GameObject* copy = Instantiate(original, Vector3(4, 0, 0), Quaternion());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "g_coin(Clone)");
    EXPECT_EQ(copy->tag(), "Coin");
    EXPECT_EQ(copy->transform()->position(), Vector3(4, 0, 0));
    EXPECT_EQ(GameObject::Find("g_coin(Clone)"), copy);

    auto* coin = copy->GetComponent<Coin>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->value, 1);
    EXPECT_EQ(coin->awakeValue, 1);
    Transform* sparkle = copy->transform()->Find("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    // References within the template must point into the copy: the coin at the copy's own Sparkle,
    // and Sparkle's Mover back at the copy's root. If they still pointed at the original, changing
    // one coin would alter the template.
    EXPECT_EQ(coin->sparkle.get(), sparkle);
    EXPECT_NE(coin->sparkle.get(), original->transform()->Find("Sparkle"));
    auto* mover = sparkle->GetComponent<Mover>();
    EXPECT_FLOAT_EQ(mover->speed, 2.0f);
    EXPECT_EQ(mover->target.get(), copy);
    EXPECT_EQ(mover->text.get(), Resources::Load<TextAsset>("Texts/hello"));  // assets are shared
    // Copying wakes the copy alone, so the template still holds its initial -1.
    EXPECT_EQ(original->GetComponent<Coin>()->awakeValue, -1);
}

TEST_F(ResourcesTest, TemplatesMayHoldInstancesOfOtherTemplates) {
    world();
    Mover::awakeCount = 0;
    GameObject* row = Resources::Load<GameObject>("Nested/row");
    ASSERT_NE(row, nullptr) << tw->log().Dump();
    Transform* right = row->transform()->Find("Right");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->gameObject()->scene(), kAssetScene);  // template parts, not scene objects
    // The nested coin has 7 where g_coin has 1, so the value set in the row replaces the one from
    // the inner template.
    EXPECT_EQ(right->GetComponent<Coin>()->value, 7);
    // The row's own Mover refers to an object inside the nested template, so such references are
    // resolved after the nested part is built.
    EXPECT_EQ(row->GetComponent<Mover>()->target.get(), right->Find("Sparkle")->gameObject());
    EXPECT_EQ(world().ObjectCount(), 0u);
    EXPECT_EQ(Mover::awakeCount, 0);

    GameObject* gold = Resources::Load<GameObject>("Nested/gold_coin");  // a variant of g_coin
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->name(), "gold_coin");
    EXPECT_EQ(gold->scene(), kAssetScene);
    // The variant changes the value to 50 and keeps the rest, and its sparkle reference points at
    // its own child.
    EXPECT_EQ(gold->GetComponent<Coin>()->value, 50);
    EXPECT_EQ(gold->GetComponent<Coin>()->sparkle.get(), gold->transform()->Find("Sparkle"));

    GameObject* copy = Instantiate(row);
    ASSERT_NE(copy, nullptr);
    Transform* copyRight = copy->transform()->Find("Right");
    ASSERT_NE(copyRight, nullptr);
    // Awake saw 7, so the overridden value was in place before it ran.
    EXPECT_EQ(copyRight->GetComponent<Coin>()->awakeValue, 7);
    // The reference into the nested part is moved to the copy's own Sparkle, as it is for a
    // template without nesting.
    EXPECT_EQ(copy->GetComponent<Mover>()->target.get(), copyRight->Find("Sparkle")->gameObject());
    EXPECT_EQ(copy->transform()->Find("Left")->localPosition(), Vector3(-1, 0, 0));
}

}  // namespace
}  // namespace engine::testing
