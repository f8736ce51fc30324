// Callbacks with no result and none to three arguments. A callback may be
// empty; callers test it before invoking. The parameterless one is
// CallBack<>.
#pragma once

#include <functional>

template <class... Args>
using CallBack = std::function<void(Args...)>;

// Invokes `cb` when it is set.
template <class... Args, class... Given>
void InvokeCallBack(const CallBack<Args...>& cb, Given&&... args) {
    if (cb) cb(std::forward<Given>(args)...);
}
