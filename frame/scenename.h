// The engine scene LoadingScene loads next.
#pragma once

#include <string>

class scenename {
public:
    static inline std::string SceneName;
    // Read by nothing; kept for scene data.
    static inline bool needClone = false;
};
