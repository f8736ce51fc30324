// The wall's stroke templates and the points drawn on it, in front of the
// point-cloud recognizer. Templates come from the bundled "GestureSet" folder
// and from "*.xml" files directly in the persistent data folder.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/gesture/PointCloudRecognizer.h"
#include "frame/CallBack.h"

class Demo1 : public engine::Component {
public:
    static constexpr const char* kGestureFolder = "GestureSet";
    static constexpr float kSuccessScore = 0.8f;

    // One template per key; the first read of a key stays.
    std::map<std::string, engine::GestureTemplate> trainingSet;
    // Every point since the last clearing, from every stroke.
    std::vector<engine::GesturePoint> points;
    int strokeId = -1;

    // Loads the templates.
    void Start() override;
    void LoadTemplates();

    // A screen position, stored as (x, -y) in the current stroke.
    void AddPoint(engine::Vector2 screenPos);
    // Scores the points against the one template under `name`; nothing is
    // passed on without points or without such a template.
    void RecognizeClick(const std::string& name, CallBack<float> onRecognized);
    void ClearClick();
    void AddStrokeId() { ++strokeId; }

    // The key of a template read from `name`: up to its first '-'.
    static std::string KeyOf(const std::string& name);

private:
    void Keep(std::string key, engine::GestureTemplate t);
};
