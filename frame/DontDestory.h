// The persistent root of the game. For now it only answers which language the
// device runs in; the location switching and the shared registries join it.
#pragma once

#include "frame/MonoSingleton.h"

class DontDestory : public MonoSingleton<DontDestory> {
public:
    // True for a Chinese system language ("Chinese", "ChineseSimplified",
    // "ChineseTraditional"). Read from AppInfo on the first call of a run and
    // kept, so texts, voices and pictures never switch language halfway.
    static bool Iszh();
    // Forgets the kept answer; the next Iszh reads the language again (tests).
    static void ResetIszhCache();

private:
    static inline int iszhCache_ = -1;  // -1 unread, else 0 or 1
};
