// Marks a character. Landings keep a character's whole layout rectangle on a
// container and seat it lower on a chair.
#pragma once

class IChara {
public:
    virtual ~IChara() = default;
};
