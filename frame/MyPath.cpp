/*
 * Builds the path in a function-local static, so every call returns the same string.
 */
#include "frame/MyPath.h"

#include "engine/data/AppPaths.h"

const std::string& MyPath::_MyPath() {
    static const std::string path = engine::AppPaths::Get().PersistentDataPath() + "/";
    return path;
}
