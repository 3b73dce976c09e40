// The 2D samples' small components.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "run/jumper.h"
#include "samples/sample_behaviours_2d.h"
#include "tests/samples/sample_world.h"
#include "world/poolable_object.h"

using namespace engine;
using samples_test::SampleRun;

namespace {

class Behaviours2D : public SampleRun {
protected:
    // The layer matters as much as the collider, since the shadow test masks its search to Ground.
    // The position is the box's centre: with the default size the top lies half a unit above it.
    GameObject* Ground(Vector3 at, Vector2 size = Vector2(20, 1)) {
        GameObject* g = tw->Make("Ground");
        g->SetLayer(LayerMask::NameToLayer("Ground"));
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider2D>()->size = size;
        return g;
    }
};

TEST_F(Behaviours2D, RepositionSnapsToTheGroundObjectAboveAtEverySwitchOn) {
    Ground(Vector3(3, 5, 0));
    GameObject* g = tw->Make("Snapper");
    // Switched off before the component is added, so that the offset and the position are already
    // set when the first switch-on does its search.
    g->SetActive(false);
    auto* snap = g->AddComponent<RepositionOnStart2D>();
    snap->PositionOffset = Vector3(0, 1, 0);
    g->transform()->SetPosition(Vector3(3.5f, 0, 0));
    g->SetActive(true);
    // The ground's own position (3, 5) plus the offset (0, 1) gives (3, 6). The x of 3.5 becomes
    // 3, so the object takes the ground object's position and not the point above itself.
    EXPECT_EQ(g->transform()->position(), Vector3(3, 6, 0));
    g->transform()->SetPosition(Vector3(40, 0, 0));  // nothing above
    // Turning the object off and on repeats the search. At x = 40 it is far outside the ground,
    // which spans -7 to 13, so the position must stay as it was.
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(g->transform()->position(), Vector3(40, 0, 0));
}

TEST_F(Behaviours2D, AShadowFollowsTheGroundShrinksWithHeightAndHidesOffIt) {
    Ground(Vector3(0, -0.5f, 0), Vector2(10, 1));  // top at y = 0
    // An asset object serves as the template; the component makes its own copy, found in _shadow
    // after Begin.
    GameObject* shadowTemplate = tw->world().CreateAssetObject("ShadowSprite");
    shadowTemplate->AddComponent<MeshRenderer>();
    shadowTemplate->transform()->SetLocalScale(Vector3(2, 1, 1));
    GameObject* g = tw->Make("Flyer");
    g->transform()->SetPosition(Vector3(0, 0.5f, 0));
    auto* box = g->AddComponent<BoxCollider2D>();
    box->size = Vector2(1, 1);
    auto* shadow = g->AddComponent<Shadow>();
    shadow->ShadowPrefab = Ref<GameObject>(shadowTemplate);
    shadow->GroundMask = LayerMask::GetMask("Ground");
    Begin();
    ASSERT_TRUE(shadow->_shadow);
    Transform* s = shadow->_shadow->transform();
    // Standing on the ground: h = (0 - 0.5) + 0.5 + 0 = 0: no shift, scale initial / initial.x.
    EXPECT_NEAR(s->position().x, 0, 1e-4f);
    // The template's scale (2, 1) divided by its x of 2 gives (1, 0.5).
    EXPECT_NEAR(s->localScale().x, 1, 1e-4f);
    EXPECT_NEAR(s->localScale().y, 0.5f, 1e-4f);

    g->transform()->SetPosition(Vector3(0, 4.5f, 0));  // h = -4
    tw->Step();
    // h = (0 - 4.5) + 0.5 = -4, and the expected -1.2 is 0.3 of that, so the shadow slides
    // sideways with height while its y stays on the ground.
    EXPECT_NEAR(s->position().x, -1.2f, 1e-3f);
    EXPECT_NEAR(s->position().y, 0, 1e-3f);
    // The template's x of 2 over a height of 4 gives 0.5.
    EXPECT_NEAR(s->localScale().x, 2.0f / 4, 1e-4f);

    // The ground ends at x = 5. Only the renderer is switched off there, so the shadow can come
    // back as soon as there is ground below again.
    g->transform()->SetPosition(Vector3(30, 4.5f, 0));  // off the ledge
    tw->Step();
    EXPECT_FALSE(shadow->_shadow->GetComponent<Renderer>()->enabled());
    g->transform()->SetPosition(Vector3(1, 1.5f, 0));
    tw->Step();
    EXPECT_TRUE(shadow->_shadow->GetComponent<Renderer>()->enabled());
}

TEST_F(Behaviours2D, AWatersharkBlowsUpOnlyForAPlayersCharacter) {
    GameObject* boom = tw->world().CreateAssetObject("SharkBoom");
    struct Case {
        const char* tag;
        bool character;
        bool reacts;
    } cases[] = {{"Player", true, true}, {"Invulnerability", true, false}, {"Player", false, false}};
    // The visitor needs both the Player tag and a Jumper. The second case fails on the tag and the
    // third on the missing component.
    for (const Case& c : cases) {
        GameObject* sharkObject = tw->Make("Shark");
        auto* shark = sharkObject->AddComponent<Watershark>();
        shark->Explosion = Ref<GameObject>(boom);
        GameObject* visitor = tw->Make("Visitor");
        visitor->SetTag(c.tag);
        if (c.character) visitor->AddComponent<Jumper>();
        auto* collider = visitor->AddComponent<BoxCollider2D>();
        // Called directly, without a physics step, so the reaction has to be complete when the
        // call returns.
        shark->OnTriggerEnter2D(collider);
        EXPECT_EQ(!sharkObject->activeSelf(), c.reacts) << c.tag << c.character;
        // Shark and visitor are removed between cases, but the explosion copies stay in the world
        // so they can be counted after the loop.
        Destroy(sharkObject);
        Destroy(visitor);
        tw->Step();
    }
    EXPECT_EQ(FindObjectsOfType<Transform>().size() > 0, true);
    int booms = 0;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject()->name() == "SharkBoom(Clone)") ++booms;
    // Just one of the three cases reacts, so there must be one copy.
    EXPECT_EQ(booms, 1);
}

TEST_F(Behaviours2D, APenguinHangsFromTheTopOrStandsOnTheBottomAtEachSpawn) {
    // A 2-unit cube: h = 2, so r lies in [0, 1] (the range reversed).
    GameObject* penguinTemplate = tw->world().CreateAssetObject("Penguin");
    penguinTemplate->AddComponent<MeshRenderer>()->SetPrimitive("Cube");
    penguinTemplate->transform()->SetLocalScale(Vector3(2, 2, 2));
    penguinTemplate->AddComponent<BoxCollider>();
    penguinTemplate->AddComponent<PoolableObject>();
    auto* tmpl = penguinTemplate->AddComponent<FlappyCloudPenguin>();
    tmpl->SkyBottomY = 0;
    tmpl->SkyTopY = 10;
    // The middle of the sky is (0 + 10) / 2 = 5. A spawn at 8 hangs from the top, while 5 and 2
    // stand on the bottom.
    for (float y : {8.0f, 5.0f, 2.0f}) {
        GameObject* p = Instantiate(penguinTemplate, Vector3(1, y, 3), Quaternion::identity());
        // The first spawn comes before the object's Start: the middle is already known.
        p->GetComponent<PoolableObject>()->TriggerOnSpawnComplete();
        const float py = p->transform()->position().y;
        if (y > 5) {
            // The negative y scale turns the penguin upside down. The template's scale of 2 is
            // replaced, not multiplied.
            EXPECT_EQ(p->transform()->localScale(), Vector3(1, -1, 1));
            // Hanging, y is 10 + 1 - r, where 1 is half the cube's height; with r from 0 to 1 it
            // lies between 10 and 11. The small margin absorbs float rounding.
            EXPECT_GE(py, 10 + 1 - 1 - 1e-4f);
            EXPECT_LE(py, 10 + 1 - 0 + 1e-4f);
        } else {
            EXPECT_EQ(p->transform()->localScale(), Vector3(1, 1, 1));  // the middle itself stands
            // Standing, y is 0 - 1 + r, so it lies between -1 and 0.
            EXPECT_GE(py, 0 - 1 + 0 - 1e-4f);
            EXPECT_LE(py, 0 - 1 + 1 + 1e-4f);
        }
        EXPECT_FLOAT_EQ(p->transform()->position().x, 1);
        // The spawn point had z = 3, so the placement also moves the penguin onto the z = 0 plane
        // while x is kept.
        EXPECT_FLOAT_EQ(p->transform()->position().z, 0);
    }
    EXPECT_EQ(Errors(), 0) << tw->log().Dump();
}

}  // namespace
