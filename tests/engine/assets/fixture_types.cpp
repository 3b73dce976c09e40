/*
 * Makes the fixture types known to the engine by name, so that JSON files can create them and fill
 * their fields. Registration happens while the namespace-scope constants are initialised, with no
 * call from a test. Components and records list their fields by name, and TestThing instead gets a
 * loader function for its own file extension.
 */
#include "tests/engine/assets/fixture_types.h"

#include "engine/assets/json_file.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace engine::testing {

// Counts across worlds, so a test that compares it sets it to zero first.
int Mover::awakeCount = 0;

// The strings are the keys a record's fields object may use. A key outside this list is an error,
// as the tests' misspelt cots shows.
static const auto kAnimal = ScriptableObjectType<TestAnimal>("TestAnimal")
                                .Field("animalName", &TestAnimal::animalName)
                                .Field("cost", &TestAnimal::cost)
                                .Field("isBundle", &TestAnimal::isBundle)
                                .Field("colour", &TestAnimal::colour)
                                .Field("model", &TestAnimal::model);

// A member left out here can't be set from a file, which is why awakeSpeed and awakeTargetSet are
// absent: Awake writes them. The two numbers on limited are its inclusive bounds, so 100 loads and
// 101 is refused.
static const auto kMover = ComponentType<Mover>("Mover")
                               .Field("speed", &Mover::speed)
                               .Field("count", &Mover::count)
                               .Field("label", &Mover::label)
                               .Field("flag", &Mover::flag)
                               .Field("direction", &Mover::direction)
                               .Field("tint", &Mover::tint)
                               .Field("steps", &Mover::steps)
                               .Field("capacity", &Mover::capacity)
                               .Field("pace", &Mover::pace)
                               .Field("limited", &Mover::limited, 0, 100)
                               .Field("target", &Mover::target)
                               .Field("anchor", &Mover::anchor)
                               .Field("buddy", &Mover::buddy)
                               .Field("implicitBuddy", &Mover::implicitBuddy)
                               .Field("prefab", &Mover::prefab)
                               .Field("text", &Mover::text)
                               .Field("animal", &Mover::animal)
                               .Field("list", &Mover::list);

static const auto kCoin =
    ComponentType<Coin>("Coin").Field("value", &Coin::value).Field("sparkle", &Coin::sparkle);

static const auto kRect =
    ComponentType<TestRect>("TestRect", "Transform").Field("anchorMin", &TestRect::anchorMin);

// The lambda is called on the spot for its side effect. The bool just gives the call a variable to
// initialise.
static const bool kThing = [] {
    Resources::RegisterLoader("TestThing", {".tst.json"},
                              [](const AssetRequest& r) -> std::unique_ptr<Object> {
                                  Json doc;
                                  if (!ReadJsonFile(r.file, r.label, doc)) return nullptr;
                                  // The order matters: word is looked up after the document is
                                  // known to be an object that holds it, and its type is tested
                                  // last.
                                  if (!doc.is_object() || !doc.contains("word") || !doc["word"].is_string()) {
                                      Log::Error(r.label + ": $.word: expected a string");
                                      return nullptr;
                                  }
                                  // The caller becomes the owner. The asset's name isn't set here,
                                  // although the tests expect it to match the file.
                                  auto thing = std::make_unique<TestThing>();
                                  thing->word = doc["word"].get<std::string>();
                                  return thing;
                              });
    return true;
}();

}  // namespace engine::testing
