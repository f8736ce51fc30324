/*
 * Links a sheet to its roll each time it is enabled, then passes its touch and its trashing on to
 * that roll.
 */
#include "props/furniture/ToiletPaperItem.h"

#include "play/Goods.h"
#include "props/furniture/ToiletPaper.h"

// Enabling again rearms the sheet, so one that is reused under a roll can call the next sheet once
// more.
void ToiletPaperItem::OnEnable() {
    engine::Transform* parent = transform()->parent();
    toiltePaper = parent ? parent->gameObject()->GetComponentInParent<ToiletPaper>() : nullptr;
    canCreatePaper = static_cast<bool>(toiltePaper);
}

void ToiletPaperItem::Start() {
    Goods* sheet = GetComponent<Goods>();
    if (!sheet) {
        engine::LogWarning("ToiletPaperItem " + gameObject()->name() + ": no Goods; it calls no sheet");
        return;
    }
    sheet->MyOnTouchDown.AddListener(this, &ToiletPaperItem::OnSheetTouched);
    sheet->OnInTrash.AddListener(this, &ToiletPaperItem::OnSheetInTrash);
}

void ToiletPaperItem::OnSheetTouched() {
    ToiletPaper* roll = toiltePaper.Get();
    if (!canCreatePaper || !roll) return;
    // Cleared before CreatePaper, which stores the new sheet here. At the maximum it stays empty,
    // which tells AddPaper to make one later.
    roll->createdPaper = nullptr;
    canCreatePaper = false;
    roll->CreatePaper(false);
}

void ToiletPaperItem::OnSheetInTrash() {
    if (ToiletPaper* roll = toiltePaper.Get()) roll->AddPaper();
}
