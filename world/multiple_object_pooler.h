#pragma once
// MultipleObjectPooler: a pool of several templates, each with its own size, expansion and
// enabled flag, handed out by one of four methods.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "world/object_pooler.h"

struct MultipleObjectPoolerObject {
    engine::Ref<engine::GameObject> GameObjectToPool;
    int PoolSize = 0;
    bool PoolCanExpand = true;
    bool Enabled = true;
};

enum class PoolingMethods {
    OriginalOrder = 0,
    OriginalOrderSequential = 1,
    RandomBetweenObjects = 2,
    RandomPoolSizeBased = 3
};
TB_ENUM_RANGE(PoolingMethods, OriginalOrder, RandomPoolSizeBased)

class MultipleObjectPooler : public ObjectPooler {
public:
    std::vector<MultipleObjectPoolerObject> Pool;
    PoolingMethods PoolingMethod = PoolingMethods::RandomPoolSizeBased;
    // Forced true when Pool holds fewer than 2 entries.
    bool CanPoolSameObjectTwice = true;
    std::vector<engine::Ref<engine::GameObject>> _pooledGameObjects;
    std::vector<engine::Ref<engine::GameObject>> _pooledGameObjectsOriginalOrder;
    std::vector<MultipleObjectPoolerObject> _randomizedPool;
    std::string _lastPooledObjectName;
    int _currentIndex = 0;

    void FillObjectPool() override;
    engine::GameObject* GetPooledGameObject() override;
    virtual engine::GameObject* AddOneObjectToThePool(engine::GameObject* templ);
    virtual engine::GameObject* GetPooledGameObjectOriginalOrder();
    virtual engine::GameObject* GetPooledGameObjectPoolSizeBased();
    virtual engine::GameObject* GetPooledGameObjectRandomBetweenObjects();
    virtual engine::GameObject* GetPooledGameObjectOfType(const std::string& name);
    virtual engine::GameObject* FindInactiveObject(const std::string& name,
                                                   const std::vector<engine::Ref<engine::GameObject>>& list);
    virtual engine::GameObject* FindAnyInactiveObject(
        const std::vector<engine::Ref<engine::GameObject>>& list);
    virtual engine::GameObject* FindObject(const std::string& name,
                                           const std::vector<engine::Ref<engine::GameObject>>& list);
    // The entry whose template has the object's name, or null.
    virtual MultipleObjectPoolerObject* GetPoolObject(engine::GameObject* object);
    virtual bool PoolObjectEnabled(engine::GameObject* object);
    // Sets `Enabled` on every entry whose template has that name.
    virtual void EnableObjects(const std::string& name, bool status);
    virtual void ResetCurrentIndex() { _currentIndex = 0; }

    const std::vector<engine::Ref<engine::GameObject>>& PooledObjects() const override {
        return _pooledGameObjects;
    }

protected:
    std::string KindName() const override { return "MultipleObjectPooler"; }

private:
    void FillSequential();
    // An inactive object of the entry's template, else a new one when it may expand, else null.
    engine::GameObject* FromEntry(const MultipleObjectPoolerObject& entry);
};
