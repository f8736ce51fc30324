/*
 * Drives particle systems through an engine stepped by hand and checks emission against the clock,
 * the way from playing to stopped, child systems, simulation spaces, tracing, registered fields
 * and the debug picture. Each test builds its own engine, gets its systems from one shared helper
 * and then steps frames or calls the system before it reads counts or positions. Settings go to
 * the helper as a callback, because a system can start playing as soon as its object is active.
 * Trace and log are reached through static accessors, not through the engine object, so a test
 * that counts rows or looks for a fresh line clears them first.
 */
#include "engine/particles/Particles.h"

#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/render/DebugPicture.h"
#include "tests/support/LogLines.h"

using namespace engine;

namespace {

// Counts the calls instead of setting a flag, so a second callback for the same stop would show up
// as 2.
struct StopListener : Component, ParticleSystemStoppedHandler {
    int heard = 0;
    void OnParticleSystemStopped() override { ++heard; }
};

// Without a setup the component is added to an active object and starts with its defaults. With
// one, setup runs between AddComponent and the activation, so playOnAwake, rates and the like are
// already in place when the system first wakes. The engine passed in must outlive the returned
// pointer.
ParticleSystem* MakeSystem(Engine& e, const std::string& name, Transform* parent = nullptr,
                           std::function<void(ParticleSystem&)> setup = {}) {
    GameObject* o = e.CreateObject(name, parent);
    if (!setup) return o->AddComponent<ParticleSystem>();
    // Settings that must hold at the first enable go in with the object inactive.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    setup(*ps);
    o->SetActive(true);
    return ps;
}

// Keeps the order in which GetParticles delivers the particles, so comparing two results checks
// order as well as exact float values.
std::vector<Vector3> Positions(const ParticleSystem& ps) {
    std::vector<Particle> live;
    ps.GetParticles(live);
    std::vector<Vector3> out;
    for (const auto& p : live) out.push_back(p.position);
    return out;
}

// The rate is 10 a second and the lifetime 2 s. After 1 s ten particles live; after 2.25 s there
// were 22 births, at 0.1 to 2.2 s, and the two from 0.1 and 0.2 s are gone, which leaves 20. The
// step of 1/60 comes twice so that two runs with seed 7 can be compared; the run at 1/30 is
// checked by its counts alone.
TEST(ParticleSystem, EmitsItsRateOnTheClockAtAnyFrameTime) {
    std::vector<Vector3> firstRun;
    for (float dt : {1.0f / 60, 1.0f / 30, 1.0f / 60}) {
        SCOPED_TRACE(dt);
        Engine e(EngineConfig{7});
        auto* ps = MakeSystem(e, "Smoke", nullptr, [](ParticleSystem& p) {
            p.SetRateOverTime(10);
            p.startLifetime = 2;
        });
        EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
        e.StepSeconds(1, dt);
        EXPECT_EQ(ps->particleCount(), 10);
        if (dt == 1.0f / 60) {
            if (firstRun.empty())
                firstRun = Positions(*ps);
            else
                EXPECT_EQ(Positions(*ps), firstRun) << "one seed, the same particles";
        }
        e.StepSeconds(1.25f, dt);
        EXPECT_EQ(ps->particleCount(), 20) << "those born in the first quarter second have died";
    }
}

// Both runs use seed 3 and step 30 frames, with and without a busy emitter. Equal values
// afterwards mean that emitting took no number from the shared Random sequence, so adding an
// effect does not shift gameplay randomness.
TEST(ParticleSystem, DrawsFromItsOwnGenerator) {
    auto draws = [](bool withParticles) {
        Engine e(EngineConfig{3});
        if (withParticles) MakeSystem(e, "Sparks", nullptr, [](ParticleSystem& p) { p.SetRateOverTime(50); });
        e.StepFrames(30);
        return std::vector<float>{Random::value(), Random::value(), Random::value()};
    };
    EXPECT_EQ(draws(true), draws(false));
}

TEST(ParticleSystem, RateOverDistanceEmitsPerUnitMoved) {
    Engine e;
    auto* ps = MakeSystem(e, "Trail", nullptr, [](ParticleSystem& p) {
        // With no rate over time, each particle counted below can only come from movement.
        p.SetRateOverTime(0);
        p.SetRateOverDistance(4);
        p.simulationSpace = ParticleSystemSimulationSpace::World;
        p.startSpeed = 0;
    });
    e.StepFrames(10);
    EXPECT_EQ(ps->particleCount(), 0) << "a still emitter emits nothing";
    // Ten moves of 0.1 add up to one unit, and at 4 per unit that makes four particles. The step
    // after each move lets the system see the distance covered in that frame.
    for (int i = 0; i < 10; ++i) {
        ps->transform()->SetPosition({0.1f * static_cast<float>(i + 1), 0, 0});
        e.Step(1.0f / 60);
    }
    EXPECT_EQ(ps->particleCount(), 4);
    std::vector<Particle> live;
    ps->GetParticles(live);
    // The last entry is taken as the youngest particle, born when the emitter reached x = 1. With
    // a start speed of 0 it has not drifted since.
    EXPECT_NEAR(live.back().position.x, 1.0f, 1e-5) << "world-space particles are born where the emitter is";
}

TEST(ParticleSystem, NeverMoreThanMaxParticles) {
    Engine e;
    auto* ps = MakeSystem(e, "Burst", nullptr, [](ParticleSystem& p) {
        // At 1000 a second the cap of 25 is reached after 0.025 s, so it has to hold back births
        // long before the 20 frames are over.
        p.SetRateOverTime(1000);
        p.maxParticles = 25;
    });
    e.StepFrames(20);
    EXPECT_EQ(ps->particleCount(), 25);
    std::vector<Particle> many(40);
    // Each gets 5 s to live, so it is the cap and not their age that cuts the 40 down to 25. The
    // cap therefore holds for SetParticles as well as for emission.
    for (auto& p : many) p.remainingLifetime = 5;
    ps->SetParticles(many);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST(ParticleSystem, StoppedOnlyOnceTheLastParticleDiedThenCallsBackOnce) {
    Engine e;
    auto* ps = MakeSystem(e, "Fire", nullptr, [](ParticleSystem& p) {
        p.SetRateOverTime(20);
        p.startLifetime = 0.5f;
        p.stopAction = ParticleSystemStopAction::Callback;
    });
    auto* listener = ps->gameObject()->AddComponent<StopListener>();
    int raised = 0;
    ps->stopped.Add("test", [&](ParticleSystem*) { ++raised; });
    e.StepSeconds(1);
    ASSERT_GT(ps->particleCount(), 0);
    ps->Stop();
    // Stop ends the emission but leaves the live particles, so for a while the system is neither
    // playing nor stopped.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    int frames = 0;
    // The listener is checked before each step, so a callback that comes while particles still
    // live fails the test. The limit of 100 frames keeps a system that never stops from hanging
    // the run.
    while (!ps->isStopped() && frames < 100) {
        EXPECT_EQ(listener->heard, 0);
        e.Step(1.0f / 60);
        ++frames;
    }
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    // At 20 a second the last particle is born close to the 1 s mark, and half a second is 30
    // frames of 1/60. One frame either way allows for rounding.
    EXPECT_GE(frames, 29) << "the youngest particle lived out its half second";
    EXPECT_LE(frames, 31);
    // Further frames in the stopped state would reveal a callback or event that is raised again on
    // each update.
    e.StepFrames(30);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(raised, 1);
}

TEST(ParticleSystem, NonLoopingCycleEndsThenStopsWithItsAction) {
    Engine e;
    auto* ps = MakeSystem(e, "Puff", nullptr, [](ParticleSystem& p) {
        p.loop = false;
        p.duration = 0.5f;
        p.SetRateOverTime(10);
        p.startLifetime = 0.25f;
        p.stopAction = ParticleSystemStopAction::Disable;
    });
    // The cycle gives births at 0.1, 0.2, 0.3, 0.4 and 0.5 s. With 0.25 s to live, the first two
    // have died by 0.35 and 0.45 s.
    e.StepSeconds(0.5f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    EXPECT_EQ(ps->particleCount(), 3) << "born at 0.3, 0.4 and 0.5 s";
    // This reaches 0.8 s, past the death of the last particle at 0.75 s. Only then does the
    // Disable action switch the object off.
    e.StepSeconds(0.3f);
    EXPECT_FALSE(ps->gameObject()->activeSelf());
}

TEST(ParticleSystem, PlayAndStopReachChildrenUnlessAskedNot) {
    Engine e;
    auto idle = [](ParticleSystem& p) { p.playOnAwake = false; };
    auto* parent = MakeSystem(e, "Fx", nullptr, idle);
    auto* child = MakeSystem(e, "Glow", parent->transform(), idle);
    auto* grandchild = MakeSystem(e, "Dust", child->transform(), idle);
    EXPECT_TRUE(parent->isStopped());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    // The false argument limits the call to this one system; the descendants go on playing.
    parent->Stop(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    e.StepFrames(10);
    // Clear reaches the whole branch although the parent itself has been stopped.
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_EQ(grandchild->particleCount(), 0);
}

TEST(ParticleSystem, LocalParticlesFollowTheEmitterWorldOnesStay) {
    Engine e;
    auto still = [](ParticleSystemSimulationSpace space) {
        // The inner lambda captures space by value because it runs after the outer call has
        // returned.
        return [space](ParticleSystem& p) {
            p.startSpeed = 0;
            p.simulationSpace = space;
        };
    };
    auto* local = MakeSystem(e, "Local", nullptr, still(ParticleSystemSimulationSpace::Local));
    auto* world = MakeSystem(e, "World", nullptr, still(ParticleSystemSimulationSpace::World));
    e.StepSeconds(0.5f);
    // No step follows the move, so the difference below comes from how ToWorld treats each space:
    // local x = 0 becomes 3 with the emitter, while world x = 0 stays 0.
    for (auto* ps : {local, world}) ps->transform()->SetPosition({3, 0, 0});
    std::vector<Particle> l, w;
    local->GetParticles(l);
    world->GetParticles(w);
    ASSERT_FALSE(l.empty());
    ASSERT_FALSE(w.empty());
    EXPECT_NEAR(local->ToWorld(l[0].position).x, 3, 1e-5);
    EXPECT_NEAR(world->ToWorld(w[0].position).x, 0, 1e-5);
}

TEST(ParticleSystem, PlayStopAndRateChangesAreTraced) {
    Engine e;
    // Cleared before the system is made, because its Play on waking has to be the first row.
    Trace::Get().Clear();
    auto* ps = MakeSystem(e, "Bubbles", nullptr, [](ParticleSystem& p) { p.SetRateOverTime(3); });
    ps->SetRateOverDistance(2);
    // The negative rate is refused: it logs a warning, adds no row and leaves the rate at 3. The
    // second Stop below adds no row either, so three remain.
    ps->SetRateOverTime(-1);
    ps->Stop();
    ps->Stop();
    auto rows = Trace::Get().OfKind(kParticlesTraceKind);
    ASSERT_EQ(rows.size(), 3u) << "a rate set before wake is scene data, not a change";
    EXPECT_EQ(rows[0]["call"], "Play");
    EXPECT_EQ(rows[0]["object"], "Bubbles");
    EXPECT_EQ(rows[1]["call"], "rateOverDistance");
    EXPECT_EQ(rows[1]["value"], 2.0);
    EXPECT_EQ(rows[2]["call"], "Stop");
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "ParticleSystem.rateOverTime on Bubbles: must be a non-negative"));
    EXPECT_EQ(ps->rateOverTime(), 3.0f);
}

TEST(ParticleSystem, SceneFieldsAndSpriteSlot) {
    Engine e;
    RegisterParticleTypes();
    const TypeInfo* info = ComponentRegistry::Get().Find("ParticleSystem");
    ASSERT_NE(info, nullptr);
    auto* ps = MakeSystem(e, "Fx");
    ReadContext ctx;
    // In the field table, read puts a scene value into the component and write gives the
    // component's value back.
    ASSERT_TRUE(info->FindField("rateOverTime")->read(*ps, 25, ctx));
    ASSERT_TRUE(info->FindField("simulationSpace")->read(*ps, "World", ctx));
    EXPECT_EQ(ps->rateOverTime(), 25.0f);
    EXPECT_EQ(ps->simulationSpace, ParticleSystemSimulationSpace::World);
    e.StepFrames(6);
    EXPECT_EQ(info->FindField("particleCount")->write(*ps), ps->particleCount());
    EXPECT_EQ(info->FindField("isPlaying")->write(*ps), true);
    info->FindMethod("Stop")->invoke(*ps, nullptr);
    EXPECT_FALSE(ps->isPlaying());
    // The test never adds a renderer; it comes along with the ParticleSystem component.
    EXPECT_NE(ps->gameObject()->GetComponent<ParticleSystemRenderer>(), nullptr);

    // Emptied so that the error found next can only come from the SetSprite call.
    LogSink::Get().Clear();
    ps->SetSprite(1, nullptr);
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "only sprite slot 0 exists, not 1"));
    EXPECT_EQ(ps->GetSprite(0), nullptr);
}

TEST(ParticleSystem, DebugPictureDrawsLiveParticlesAsDots) {
    Engine e;
    Screen::Set(200, 100);
    GameObject* camObj = e.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    // A half height of 5 makes the view 10 units tall on 100 pixels, so one unit is 10 pixels. The
    // emitter at (2, 1) lands at 100 + 20 = 120 and 50 + 10 = 60.
    cam->orthographicSize = 5;
    cam->backgroundColor = {0, 0, 0, 1};
    auto* ps = MakeSystem(e, "Dots", nullptr, [](ParticleSystem& p) {
        p.startSpeed = 0;
        p.startColor = {1, 0, 0, 1};
        p.playOnAwake = false;
    });
    ps->transform()->SetPosition({2, 1, 0});
    DebugFrame before = RenderCameraFrame(*cam, 200, 100);
    EXPECT_EQ(before.At(120, 60), (Color32{0, 0, 0, 255}));
    // Emit works on a system that is not playing, and without a step the particle is still at its
    // birthplace when the frame is drawn.
    ps->Emit(1);
    DebugFrame after = RenderCameraFrame(*cam, 200, 100);
    EXPECT_EQ(after.At(120, 60), (Color32{255, 0, 0, 255}));
    // Five pixels, or half a unit, to the right is black again, so the dot stays small.
    EXPECT_EQ(after.At(125, 60), (Color32{0, 0, 0, 255}));
}

}  // namespace
