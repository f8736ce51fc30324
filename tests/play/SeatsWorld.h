// The character hub with the sounds of seats and beds, and helpers that put
// a character out of the row straight into a container with a landing from
// a drop point.
#pragma once

#include <string>

#include "frame/AudioManager.h"
#include "tests/play/SoundChannels.h"
#include "tests/characters/CharacterWorld.h"

class SeatsWorld : public CharacterWorld {
protected:
    void AddClips() override {
        for (const char* clip : {"Sounds/shizi", "Sounds/mao", "Sounds/zz1", "Sounds/zz2", "Sounds/huasa", "Sounds/water"})
            assets->Clip(clip, 600);
    }

    // Out of the row onto open ground, then into `v` as a drop at `at` lands it.
    void Into(Vessel* v, CharacterBase* c, engine::Vector3 at) {
        c->PutInScene({30, 30, 0}, nullptr);
        c->KillTweens();
        c->transform()->SetPosition(at);
        v->InVessel(c, at);
    }
    template <class T>
    T* Seat(const std::string& name, engine::Vector3 at, _MyTitleEnum title = _MyTitleEnum::chair) {
        T* v = Box<T>(name, title, at, {3, 3});
        v->maxCount = 1;
        Points(v, {{at.x, at.y}});
        Frame();
        return v;
    }
};
