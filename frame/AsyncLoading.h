// The boot loader of the scene "Loading": loads "Main" added with its
// activation held, counts one per frame to at least 100, then lets it activate.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/ui/Image.h"

class AsyncLoading : public engine::Component {
public:
    static constexpr const char* kMainScene = "Main";
    static constexpr const char* kLoadingChild = "loading";

    // The fill bar.
    engine::Ref<engine::Image> image;
    // The four loading animations played in turn.
    std::vector<std::string> AniNames;
    // Smoke puff template released at every completion.
    engine::Ref<engine::GameObject> UISmoke_Effect;

    // Kept at run time.
    int AniID = 0;
    engine::Ref<engine::SkeletonGraphic> loadingAni;
    std::shared_ptr<engine::AsyncOperation> async;
    int targetProgress = 0;
    int shownProgress = 0;

    void Start() override;

    void EndPlay(engine::TrackEntry* entry);

private:
    engine::Routine LoadMain();
};
