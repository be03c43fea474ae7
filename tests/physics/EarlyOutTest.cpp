#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/physics/BulletBridge.h"

using namespace hush;

namespace {

// A bare Bullet world of rotated boxes, spheres and capsules, for checking the queries' early out against
// Bullet's own exact tests.
class Shapes : public testing::Test {
protected:
    Shapes() {
        std::uniform_real_distribution<float> place(-10, 10), size(0.05f, 3), turn(-3.14f, 3.14f);
        for (int i = 0; i < 60; ++i) {
            std::unique_ptr<btCollisionShape> shape;
            switch (i % 3) {
                case 0: shape = std::make_unique<btBoxShape>(btVector3(size(rng), size(rng), size(rng))); break;
                case 1: shape = std::make_unique<btSphereShape>(size(rng)); break;
                default: shape = std::make_unique<btCapsuleShape>(size(rng), size(rng)); break;
            }
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setWorldTransform(btTransform(btQuaternion(turn(rng), turn(rng), turn(rng)),
                                                  btVector3(place(rng), place(rng), place(rng))));
            world.addCollisionObject(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        world.updateAabbs();
    }
    ~Shapes() override {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    btVector3 Somewhere() {
        std::uniform_real_distribution<float> at(-14, 14);
        return {at(rng), at(rng), at(rng)};
    }

    std::mt19937 rng{11};
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

// Every hit Bullet reports, with the fraction it reports it at and the point it gives.
struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        hits.push_back({r.m_hitCollisionObject, r.m_hitFraction, r.m_hitPointLocal});
        return 1;  // keep the closest fraction at 1: every object is tested
    }
    struct Hit {
        const btCollisionObject* object;
        btScalar fraction;
        btVector3 point;  // world space, for convex casts
    };
    std::vector<Hit> hits;
};

// Bullet's ray and cast against convex shapes are approximate: now and then a grazing ray is reported as
// hitting a face's plane outside the face. Such a point lies off the shape's bounds; those are no hits.
bool OnTheShape(const btCollisionObject* o, const btVector3& worldPoint) {
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 p = o->getWorldTransform().invXform(worldPoint);
    for (int i = 0; i < 3; ++i)
        if (p[i] < lo[i] - 0.005f || p[i] > hi[i] + 0.005f) return false;
    return true;
}

}  // namespace

// The early out may only skip objects that cannot be met before the closest hit so far: each hit Bullet
// finds on a shape must pass it at its own fraction, for rays, sphere casts and capsule sweeps alike. And
// it must skip something, or it is no early out.
TEST_F(Shapes, TheEarlyOutKeepsEveryHitBulletFindsAndSkipsObjectsOffThePath) {
    btSphereShape sphere(0.4f);
    btCapsuleShape capsule(0.4f, 1.0f);
    std::uniform_real_distribution<float> turn(-3.14f, 3.14f);
    int hits = 0, phantoms = 0, skipped = 0, tested = 0;
    for (int i = 0; i < 400; ++i) {
        const btVector3 from = Somewhere(), to = Somewhere();
        btCollisionWorld::AllHitsRayResultCallback rays(from, to);
        world.rayTest(from, to, rays);
        for (int h = 0; h < rays.m_collisionObjects.size(); ++h) {
            const btCollisionObject* o = rays.m_collisionObjects[h];
            if (!OnTheShape(o, rays.m_hitPointWorld[h])) {
                ++phantoms;
                continue;
            }
            ++hits;
            ASSERT_TRUE(MayMeetWithin(o, from, to, CastSize{}, rays.m_hitFractions[h])) << "ray " << i;
        }

        const btTransform start(btQuaternion(turn(rng), turn(rng), turn(rng)), from);
        const btTransform end(start.getRotation(), to);
        for (const btConvexShape* cast : {static_cast<const btConvexShape*>(&sphere), static_cast<const btConvexShape*>(&capsule)}) {
            AllSweepHits sweeps;
            world.convexSweepTest(cast, start, end, sweeps);
            const CastSize size = CastSizeOf(*cast, start);
            for (const AllSweepHits::Hit& h : sweeps.hits) {
                if (!OnTheShape(h.object, h.point)) {
                    ++phantoms;
                    continue;
                }
                ++hits;
                ASSERT_TRUE(MayMeetWithin(h.object, from, to, size, h.fraction)) << "sweep " << i;
            }
        }
        for (const auto& o : objects) {
            ++tested;
            if (!MayMeetWithin(o.get(), from, to, CastSize{}, 1)) ++skipped;
        }
    }
    EXPECT_GT(hits, 200);
    EXPECT_LT(phantoms, hits / 20);
    EXPECT_GT(skipped, tested / 2);
}
