// Host of routines that must outlive the object that starts them. It marks
// its object persistent when it starts, so it survives location switches.
#pragma once

#include "frame/MonoSingleton.h"

class CoroutineHelper : public MonoSingleton<CoroutineHelper> {
public:
    void Start() override;

    static engine::Coroutine StartCoroutineStatic(engine::Routine routine);
    static void StopCoroutineStatic(const engine::Coroutine& routine);
};
