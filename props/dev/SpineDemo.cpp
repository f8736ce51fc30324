/*
 * Starts a fresh wait with an empty callback on each enable, keeping no handle to stop it.
 */
#include "props/dev/SpineDemo.h"

#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"

namespace {
constexpr float kWait = 0.5f;
}  // namespace

void SpineDemo::OnEnable() {
    CallBack<> nothing = [] {};
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(nothing, kWait));
}
