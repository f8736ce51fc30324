/*
 * Keeps a count of sheets out and a reference to the hanging one. A touched sheet clears that
 * reference and asks for the next, while a trashed one lowers the count and asks only if nothing
 * hangs.
 */
#include "props/furniture/ToiletPaper.h"

#include "engine/tween/Tween.h"
#include "frame/GameObjectPool.h"
#include "play/Goods.h"
#include "props/furniture/FurnitureParts.h"

void ToiletPaper::Start() { CreatePaper(true); }

void ToiletPaper::CreatePaper(bool isInit) {
    GameObjectPool* pool = GameObjectPool::Instance();
    if (createdCount < maxCount && toCreate_Obj && pool) {
        if (!isInit) PlayFurnitureSound(SoundType::toiletPaper);
        engine::GameObject* sheet = pool->CreateObject(toCreate_Obj->name(), toCreate_Obj.Get(),
                                                       transform()->position() + startLocalPos,
                                                       engine::Quaternion::Identity(), transform());
        if (sheet) {
            sheet->SetActive(true);
            createdPaper = sheet;
            if (Goods* g = sheet->GetComponent<Goods>()) {
                // A reused sheet may still carry a move from its last use.
                g->move_Tween.Kill();
                g->move_Tween = engine::tween::LocalMove(sheet->transform(), endLocalPos, kSlideTime);
            }
            ++createdCount;
        }
    } else if (!toCreate_Obj) {
        engine::LogWarning("ToiletPaper " + gameObject()->name() + ": no sheet template");
    }
    TellCount();
}

// With 10 of 10 out and none hanging, the count drops to 9, a new sheet makes it 10, and listeners
// hear 0 left. With a sheet hanging and 5 out, it drops to 4 and they hear 6.
void ToiletPaper::AddPaper() {
    if (createdCount > 0) --createdCount;
    if (!createdPaper) CreatePaper(false);
    TellCount();
}

void ToiletPaper::TellCount() { onChangePaperCount.Invoke(maxCount - createdCount); }
