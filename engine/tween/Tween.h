// The tween engine of the platform layer: eases, tween and sequence handles,
// the manager that advances them in the frame loop, and the factories.
//
//   Tween t = tween::Move(obj->transform(), {0, 2, 0}, 0.3f).SetEase(Ease::InOutSine);
//   Sequence s = tween::NewSequence();
//   s.Append(tween::LocalMoveY(tr, 0.5f, 0.2f).SetRelative()).Append(tween::LocalMoveY(tr, -0.5f, 0.15f));
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
