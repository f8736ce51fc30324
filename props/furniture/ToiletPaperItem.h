// A sheet of a toilet-paper roll: its first touch calls out the next sheet,
// and the trash giving it back returns it to the roll's count.
#pragma once

#include "engine/core/Core.h"

class ToiletPaper;

class ToiletPaperItem : public engine::Component {
public:
    engine::Ref<ToiletPaper> toiltePaper;
    // This sheet has not yet called the next one.
    bool canCreatePaper = true;

    // The roll on a parent; a sheet away from any roll calls nothing.
    void OnEnable() override;
    void Start() override;

    void OnSheetTouched();
    void OnSheetInTrash();
};
