/*
 * Fills a pool with parked copies of several templates, then looks for a free copy on request by
 * the chosen method. A copy takes its template's name, and that name is the only link back to its
 * entry, so the searches, the enabled check and the no-repeat rule compare names. FillObjectPool
 * builds the lists that the pickers read. When the picked copy is busy, another free copy of the
 * same template is tried, then a new one if the entry may expand.
 */
#include "world/multiple_object_pooler.h"

#include <algorithm>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/random.h"

using namespace engine;

namespace {
const auto regEntry = RecordType<MultipleObjectPoolerObject>("MultipleObjectPoolerObject")
                          .Field("GameObjectToPool", &MultipleObjectPoolerObject::GameObjectToPool)
                          .Field("PoolSize", &MultipleObjectPoolerObject::PoolSize)
                          .Field("PoolCanExpand", &MultipleObjectPoolerObject::PoolCanExpand)
                          .Field("Enabled", &MultipleObjectPoolerObject::Enabled);
const auto regMultiple = ComponentType<MultipleObjectPooler>("MultipleObjectPooler", "ObjectPooler")
                             .Field("Pool", &MultipleObjectPooler::Pool)
                             .Field("PoolingMethod", &MultipleObjectPooler::PoolingMethod)
                             .Field("CanPoolSameObjectTwice", &MultipleObjectPooler::CanPoolSameObjectTwice);

std::string TemplateName(const MultipleObjectPoolerObject& entry) {
    return entry.GameObjectToPool ? entry.GameObjectToPool->name() : std::string();
}
}  // namespace

void MultipleObjectPooler::FillObjectPool() {
    // The holder has to exist before the first copy is made, because Park moves each copy under
    // it.
    CreateWaitingPool();
    _pooledGameObjects.clear();
    _pooledGameObjectsOriginalOrder.clear();
    _randomizedPool = Pool;
    // Fisher-Yates over the engine's seeded random.
    for (int i = static_cast<int>(_randomizedPool.size()) - 1; i > 0; --i)
        std::swap(_randomizedPool[i], _randomizedPool[Random::Range(0, i + 1)]);
    // With a single template every redraw would bring the same name back, so the no-repeat rule is
    // switched off.
    if (Pool.size() < 2) CanPoolSameObjectTwice = true;

    // Interleaves the templates one copy per pass until each entry has its PoolSize: sizes 2, 1
    // and 3 for A, B and C give A B C A C C. OriginalOrderSequential goes through FillSequential
    // instead and gives A A B C C C.
    if (PoolingMethod == PoolingMethods::OriginalOrder) {
        std::vector<int> added(Pool.size(), 0);
        for (bool addedOne = true; addedOne;) {
            addedOne = false;
            for (size_t i = 0; i < Pool.size(); ++i) {
                if (added[i] >= Pool[i].PoolSize) continue;
                AddOneObjectToThePool(Pool[i].GameObjectToPool.get());
                // Counted even when no copy was made, so an entry without a template still reaches
                // its size and the loop ends.
                ++added[i];
                addedOne = true;
            }
        }
    } else {
        FillSequential();
    }
    // A snapshot of the rotation. Copies added later by expansion join only _pooledGameObjects, so
    // the rotation keeps its length while the searches by name still find the extra copies.
    if (PoolingMethod == PoolingMethods::OriginalOrder ||
        PoolingMethod == PoolingMethods::OriginalOrderSequential)
        _pooledGameObjectsOriginalOrder = _pooledGameObjects;
}

void MultipleObjectPooler::FillSequential() {
    for (const MultipleObjectPoolerObject& entry : Pool)
        for (int k = 0; k < entry.PoolSize; ++k) AddOneObjectToThePool(entry.GameObjectToPool.get());
}

GameObject* MultipleObjectPooler::AddOneObjectToThePool(GameObject* templ) {
    if (!templ) return nullptr;
    GameObject* copy = Instantiate(templ);
    if (!copy) return nullptr;
    Park(copy);
    // The copy must carry exactly the template's name, or GetPoolObject and FindInactiveObject
    // could not match it to its entry.
    copy->SetName(templ->name());
    _pooledGameObjects.emplace_back(copy);
    return copy;
}

GameObject* MultipleObjectPooler::GetPooledGameObject() {
    GameObject* result = nullptr;
    switch (PoolingMethod) {
        case PoolingMethods::OriginalOrder:
        case PoolingMethods::OriginalOrderSequential:
            result = GetPooledGameObjectOriginalOrder();
            break;
        case PoolingMethods::RandomBetweenObjects:
            result = GetPooledGameObjectRandomBetweenObjects();
            break;
        case PoolingMethods::RandomPoolSizeBased:
            result = GetPooledGameObjectPoolSizeBased();
            break;
    }
    // A request that yields nothing clears the name, so the next draw is not held back by the last
    // successful one.
    _lastPooledObjectName = result ? result->name() : std::string();
    return result;
}

GameObject* MultipleObjectPooler::FromEntry(const MultipleObjectPoolerObject& entry) {
    if (GameObject* free = FindInactiveObject(TemplateName(entry), _pooledGameObjects)) return free;
    return entry.PoolCanExpand ? AddOneObjectToThePool(entry.GameObjectToPool.get()) : nullptr;
}

// Walks the snapshot one slot per call. The index moves on after a hand-out or a disabled slot,
// but stays put when the slot's template has no free copy and may not expand, so the next call
// tries that slot again.
GameObject* MultipleObjectPooler::GetPooledGameObjectOriginalOrder() {
    const int count = static_cast<int>(_pooledGameObjectsOriginalOrder.size());
    if (count == 0) return nullptr;
    if (_currentIndex >= count || _currentIndex < 0) _currentIndex = 0;
    GameObject* object = _pooledGameObjectsOriginalOrder[_currentIndex].get();
    MultipleObjectPoolerObject* entry = GetPoolObject(object);
    // A disabled entry costs the caller one empty result; the following call looks at the next
    // slot.
    if (!entry || !entry->Enabled) {
        ++_currentIndex;
        return nullptr;
    }
    if (!object->activeInHierarchy()) {
        ++_currentIndex;
        return object;
    }
    if (GameObject* free = FindInactiveObject(object->name(), _pooledGameObjects)) {
        ++_currentIndex;
        return free;
    }
    if (entry->PoolCanExpand) {
        ++_currentIndex;
        return AddOneObjectToThePool(entry->GameObjectToPool.get());
    }
    return nullptr;
}

GameObject* MultipleObjectPooler::GetPooledGameObjectPoolSizeBased() {
    const int count = static_cast<int>(_pooledGameObjects.size());
    if (count == 0) return nullptr;
    // Drawing among copies rather than entries weights each template by its number of copies: with
    // 1 of A and 3 of B, B comes up three times in four. Copies added by expansion raise that
    // share.
    int index = Random::Range(0, count);
    // At most `count` redraws, so the search ends even when every entry is disabled.
    for (int i = 0; i < count && !PoolObjectEnabled(_pooledGameObjects[index].get()); ++i)
        index = Random::Range(0, count);
    if (!CanPoolSameObjectTwice) {
        for (int i = 0; i < count && _pooledGameObjects[index] &&
                        _pooledGameObjects[index]->name() == _lastPooledObjectName;
             ++i)
            index = Random::Range(0, count);
    }
    GameObject* object = _pooledGameObjects[index].get();
    MultipleObjectPoolerObject* entry = GetPoolObject(object);
    // Checked again because the redraws may run out, and those made to avoid a repeat do not look
    // at Enabled.
    if (!entry || !entry->Enabled) return nullptr;
    if (!object->activeInHierarchy()) return object;
    return FromEntry(*entry);
}

GameObject* MultipleObjectPooler::GetPooledGameObjectRandomBetweenObjects() {
    const int entries = static_cast<int>(Pool.size());
    if (entries == 0) return nullptr;
    // Each entry has the same chance of being the start, whatever its PoolSize.
    int start = Random::Range(0, entries);
    if (!CanPoolSameObjectTwice) {
        const int count = static_cast<int>(_pooledGameObjects.size());
        // The rule against repeats covers only the starting entry; the walk below can still reach
        // the last template when the others are disabled or have nothing to give.
        for (int i = 0; i < count && TemplateName(Pool[start]) == _lastPooledObjectName; ++i)
            start = Random::Range(0, entries);
    }
    for (int k = 0; k < entries; ++k) {
        // Wraps round so that each entry is tried once: with 3 entries and start 2 the order is 2,
        // 0, 1.
        const MultipleObjectPoolerObject& entry = Pool[(start + k) % entries];
        if (!entry.Enabled) continue;
        if (GameObject* object = FromEntry(entry)) return object;
    }
    return nullptr;
}

// Ignores PoolingMethod and Enabled. A new copy is cloned from a pooled object of that name, so a
// name with no object in the pool gives null even if an entry could expand.
GameObject* MultipleObjectPooler::GetPooledGameObjectOfType(const std::string& name) {
    if (GameObject* free = FindInactiveObject(name, _pooledGameObjects)) return free;
    GameObject* existing = FindObject(name, _pooledGameObjects);
    MultipleObjectPoolerObject* entry = existing ? GetPoolObject(existing) : nullptr;
    if (!entry || !entry->PoolCanExpand) return nullptr;
    GameObject* copy = Instantiate(existing);
    if (copy) _pooledGameObjects.emplace_back(copy);
    return copy;
}

GameObject* MultipleObjectPooler::FindInactiveObject(const std::string& name,
                                                     const std::vector<Ref<GameObject>>& list) {
    for (const Ref<GameObject>& g : list)
        if (g && g->name() == name && !g->activeInHierarchy()) return g.get();
    return nullptr;
}

GameObject* MultipleObjectPooler::FindAnyInactiveObject(const std::vector<Ref<GameObject>>& list) {
    for (const Ref<GameObject>& g : list)
        if (g && !g->activeInHierarchy()) return g.get();
    return nullptr;
}

GameObject* MultipleObjectPooler::FindObject(const std::string& name,
                                             const std::vector<Ref<GameObject>>& list) {
    for (const Ref<GameObject>& g : list)
        if (g && g->name() == name) return g.get();
    return nullptr;
}

// When templates share a name the first entry wins. The pointer leads into Pool, so it must not be
// kept across a change to that vector's size.
MultipleObjectPoolerObject* MultipleObjectPooler::GetPoolObject(GameObject* object) {
    if (!object) return nullptr;
    for (MultipleObjectPoolerObject& entry : Pool)
        if (entry.GameObjectToPool && entry.GameObjectToPool->name() == object->name()) return &entry;
    return nullptr;
}

// A null object, or one that matches no entry, counts as disabled.
bool MultipleObjectPooler::PoolObjectEnabled(GameObject* object) {
    MultipleObjectPoolerObject* entry = GetPoolObject(object);
    return entry && entry->Enabled;
}

void MultipleObjectPooler::EnableObjects(const std::string& name, bool status) {
    for (MultipleObjectPoolerObject& entry : Pool)
        if (TemplateName(entry) == name) entry.Enabled = status;
}
