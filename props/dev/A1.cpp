/*
 * Draws a button in OnGUI and, when it is pressed, walks the object's sprite renderers and logs
 * those whose draw mode is not Simple, ending with a closing line even when none qualified.
 */
#include "props/dev/A1.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ImmediateGui.h"

void A1::OnGUI() {
    if (engine::ImmediateGui::Button({10, 10, 160, 60}, "执行")) LogNonSimpleSprites();
}

void A1::LogNonSimpleSprites() {
    for (engine::SpriteRenderer* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (sr->drawMode() == engine::SpriteDrawMode::Simple) continue;
        // A display is named after its object.
        const std::string& name = sr->gameObject()->name();
        engine::LogInfo(name + "   " + name);
    }
    engine::LogInfo("执行完毕");
}
