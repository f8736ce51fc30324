// Constants shared by every subsystem.
#pragma once

#include <string>

// Platform and advertising identifiers. The ad identifiers are settings of
// the build; the headless build carries placeholders.
struct MyID {
    std::string platformID;
    std::string Ad_appId;
    std::string Ad_banner;
    std::string Ad_interstitial;
    std::string Ad_video;
    std::string Ad_native;
    std::string Ad_splash;
    std::string Ad_open;
};

class MyConst {
public:
    // Sorting order given to a dragged character or collectible.
    static constexpr int DragAddSorting = 500;
    static constexpr float inGroundMoveUp = 0.1f;
    // Scale of a dragged item; fit tests divide collider extents by it.
    static constexpr float dragScale = 1.2f;
    // Put in front of resource paths.
    static inline const std::string MY_ResourcesPath = "";
    static inline const MyID MyGameId{
        .platformID = "",
        .Ad_appId = "pp-ads-app",
        .Ad_banner = "",
        .Ad_interstitial = "pp-ads-interstitial",
        .Ad_video = "pp-ads-rewarded",
        .Ad_native = "",
        .Ad_splash = "",
        .Ad_open = "",
    };
};

// Kept for scene data that names it; it has no members.
class MyEnum {};
