/*
 * Moves a transform by one step per call, either along a fixed direction by frame time or straight
 * towards a point; a null transform is logged and nothing moves.
 */
#include "frame/UI_Util.h"

namespace Util {

void UI_Util::Move(engine::Transform* Tf, float /*Speed*/, Direction direction) {
    if (!Tf) {
        engine::LogWarning("UI_Util.Move: the transform is none");
        return;
    }
    engine::Vector3 unit;
    switch (direction) {
        case Direction::up: unit = {0, 1, 0}; break;
        case Direction::down: unit = {0, -1, 0}; break;
        case Direction::left: unit = {-1, 0, 0}; break;
        case Direction::right: unit = {1, 0, 0}; break;
    }
    Tf->Translate(unit * engine::Time::deltaTime());
}

void UI_Util::MoveToPiont(engine::Transform* Tf, engine::Vector3 Pos, float Speed) {
    if (!Tf) {
        engine::LogWarning("UI_Util.MoveToPiont: the transform is none");
        return;
    }
    // No frame time enters here, so calling it once per frame moves Speed units each frame.
    Tf->SetPosition(engine::Vector3::MoveTowards(Tf->position(), Pos, Speed));
}

void UI_Util::MoveOfDistance() {}

}  // namespace Util
