// Runner operations of a scene-wide manager: reached by its type name alone,
// through Instance() for calls (as game code reaches it) and the live
// instance for queries.
#pragma once

#include <string>

#include "engine/asset/Operations.h"

template <class T>
engine::OperationBuilder<T> ExposeSingleton(const std::string& name) {
    auto ops = engine::ExposeOperations<T>(name);
    ops.Singleton([] { return T::Instance(); }, [] { return T::LiveInstance(); });
    return ops;
}
