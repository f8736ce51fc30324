// A toilet-paper roll that hands out sheets one at a time: touching the
// hanging sheet lets the next one slide out, up to maxCount sheets in all;
// each sheet thrown into a trash can lets one more come.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"

class ToiletPaper : public engine::Component {
public:
    static constexpr float kSlideTime = 0.5f;

    // The sheet template: a Goods with a ToiletPaperItem.
    engine::Ref<engine::GameObject> toCreate_Obj;
    engine::Vector3 startLocalPos;
    engine::Vector3 endLocalPos;
    int maxCount = 10;
    // The sheet hanging out now, or none.
    engine::Ref<engine::GameObject> createdPaper;
    // The sheets left.
    engine::SceneEvent<int> onChangePaperCount;
    int createdCount = 0;

    void Start() override;
    // A new sheet slides out unless maxCount are out; the count is told either way.
    void CreatePaper(bool isInit);
    // A sheet was thrown away.
    void AddPaper();

private:
    void TellCount();
};
