// The props' play world with the animation players registered: figures of
// both runtimes made in code, and the animation calls read back from the trace.
#pragma once

#include <string>
#include <vector>

#include "engine/media/ArmatureComponent.h"
#include "engine/media/ArmatureData.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonDataAsset.h"
#include "frame/GameObjectPool.h"
#include "props/Registration.h"
#include "tests/props/ClockWorld.h"

class PlayersWorld : public ClockWorld {
protected:
    // The order matters: the player types are registered and the clips and smoke template put in
    // place before Boot, so that start-up finds them. The trace is cleared last, so a test reads
    // only the calls it caused itself.
    void SetUp() override {
        ClockWorld::SetUp();
        RegisterAnimPlayers();
        for (const char* clip : {"bing1", "bing2", "bing3", "lang", "huli", "qie"})
            assets->Clip(std::string("Sounds/") + clip, 0.3);
        Template("Effect/Smoke_Food", R"({"name": "Smoke_Food"})");
        Boot();
        GameObjectPool::Instance();
        engine::Trace::Get().Clear();
    }

    engine::GameObject* LocRoot() { return Global()->ActiveScene_Tf()->gameObject(); }

    // The loop flag is set before the initial animation is named, so that the animation starts
    // with it. An empty `initial` leaves no animation chosen.
    static engine::SkeletonAnimation* Skeleton(engine::GameObject* o,
                                               std::vector<engine::SkeletonAnimationInfo> anims,
                                               const std::string& initial = "", bool loop = false) {
        auto* s = o->AddComponent<engine::SkeletonAnimation>();
        s->SetSkeletonDataAsset(engine::SkeletonDataAsset::Create(o->name(), std::move(anims)));
        s->loop = loop;
        if (!initial.empty()) s->SetAnimationName(initial);
        return s;
    }
    static engine::ArmatureComponent* Armature(engine::GameObject* o,
                                               std::vector<engine::ArmatureAnimationInfo> anims,
                                               const std::string& initial = "") {
        auto* a = o->AddComponent<engine::ArmatureComponent>();
        a->SetArmatureData(engine::ArmatureData::Create(o->name(), std::move(anims)));
        // Only the field is filled in here, so nothing is started by this helper directly.
        a->animationName = initial;
        return a;
    }

    void Frame() { e.Step(kFrame); }

    // Names of the animation calls `call` ("" for any) on objects whose path ends in `object`.
    static std::vector<std::string> AnimCalls(const std::string& object, const std::string& call = "") {
        // Names come back in trace order, and a record without a name adds an empty string, so the
        // count still matches the calls.
        std::vector<std::string> out;
        for (const auto& r : Records(object, engine::kAnimTraceKind))
            if (call.empty() || r.value("call", "") == call) out.push_back(r.value("name", ""));
        return out;
    }
    // Matches on the end of the path, so "Cat" finds "Root/Cat" but "Root/BlackCat" too; pass
    // "/Cat" to tell them apart. The length is tested first because the subtraction is unsigned
    // and would wrap on a shorter path.
    static std::vector<engine::TraceRecord> Records(const std::string& object, const char* kind) {
        std::vector<engine::TraceRecord> out;
        for (const auto& r : engine::Trace::Get().OfKind(kind)) {
            const std::string path = r.value("object", "");
            if (path.size() >= object.size() &&
                path.compare(path.size() - object.size(), object.size(), object) == 0)
                out.push_back(r);
        }
        return out;
    }
};
