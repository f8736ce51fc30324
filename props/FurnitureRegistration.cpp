/*
 * Describes the furniture components to the registry, each with its name, its members and, for
 * some, a button base. The registered methods are the calls that can be made by name, and the
 * fields are the values that can be set by name. Several types look alike but are registered
 * independently, so a change to one entry does not carry over to its neighbour.
 */
#include "engine/asset/Registry.h"
#include "play/MyCollButton.h"
#include "props/Registration.h"
#include "props/furniture/OpenCloseDrawer.h"
#include "props/furniture/OpenCloseShelf.h"
#include "props/furniture/OpenCloseShelf_Coll.h"
#include "props/furniture/SwitchScreen.h"
#include "props/furniture/TakePicture.h"
#include "props/furniture/ToiletChair.h"
#include "props/furniture/ToiletPaper.h"
#include "props/furniture/ToiletPaperItem.h"

// Registers the furniture that opens, switches and hands things out.
void RegisterFurniture() {
    using engine::RegisterComponent;
    // canUse is reachable in two ways, as a plain field and through SetCanUse; onOpenCloseShelf is
    // registered as a field like the rest.
    RegisterComponent<OpenCloseShelf>("OpenCloseShelf")
        .Field("opened_Obj", &OpenCloseShelf::opened_Obj)
        .Field("closed_Obj", &OpenCloseShelf::closed_Obj)
        .Field("isOpened", &OpenCloseShelf::isOpened)
        .Field("canUse", &OpenCloseShelf::canUse)
        .Field("onOpenCloseShelf", &OpenCloseShelf::onOpenCloseShelf)
        .Field("openShlf_Sound", &OpenCloseShelf::openShlf_Sound)
        .Field("closeShlf_Sound", &OpenCloseShelf::closeShlf_Sound)
        .Method("ChangeState", &OpenCloseShelf::ChangeState)
        .Method("SetCanUse", &OpenCloseShelf::SetCanUse);
    // Not linked to OpenCloseShelf by a Base. Its sound fields are spelled differently too,
    // openShifSound here against openShlf_Sound there, so field names cannot be carried from one
    // type to the other.
    RegisterComponent<OpenCloseShelf_Coll>("OpenCloseShelf_Coll")
        .Field("opened_Obj", &OpenCloseShelf_Coll::opened_Obj)
        .Field("closed_Obj", &OpenCloseShelf_Coll::closed_Obj)
        .Field("openShifSound", &OpenCloseShelf_Coll::openShifSound)
        .Field("closeShifSound", &OpenCloseShelf_Coll::closeShifSound)
        .Field("isOpened", &OpenCloseShelf_Coll::isOpened)
        .Field("onOpenCloseShelf", &OpenCloseShelf_Coll::onOpenCloseShelf)
        .Method("OnTap", &OpenCloseShelf_Coll::OnTap);
    // Has a local position for each state besides the opened and closed objects, and is driven
    // through OnTap like OpenCloseShelf_Coll.
    RegisterComponent<OpenCloseDrawer>("OpenCloseDrawer")
        .Field("isOpened", &OpenCloseDrawer::isOpened)
        .Field("openStateLocalPos", &OpenCloseDrawer::openStateLocalPos)
        .Field("closeStateLocalPos", &OpenCloseDrawer::closeStateLocalPos)
        .Field("drawerObj", &OpenCloseDrawer::drawerObj)
        .Field("opened_Obj", &OpenCloseDrawer::opened_Obj)
        .Field("closed_Obj", &OpenCloseDrawer::closed_Obj)
        .Method("OnTap", &OpenCloseDrawer::OnTap);
    // A MyCollButton by inheritance; ChangeScreen is registered as well, so the switch can also be
    // called by name without a tap.
    RegisterComponent<SwitchScreen>("SwitchScreen")
        .Base<MyCollButton>()
        .Field("screenSprs", &SwitchScreen::screenSprs)
        .Field("screen_SR", &SwitchScreen::screen_SR)
        .Field("eye_Obj", &SwitchScreen::eye_Obj)
        .Field("nowIndex", &SwitchScreen::nowIndex)
        .Method("ChangeScreen", &SwitchScreen::ChangeScreen);
    // Refers to a button through a field, where SwitchScreen and TakePicture are buttons
    // themselves.
    RegisterComponent<ToiletChair>("ToiletChair").Field("myCollButton", &ToiletChair::myCollButton);
    // createdPaper and createdCount are registered beside the limit maxCount, so values set by
    // name can give the roll a starting count as well as its limit.
    RegisterComponent<ToiletPaper>("ToiletPaper")
        .Field("toCreate_Obj", &ToiletPaper::toCreate_Obj)
        .Field("startLocalPos", &ToiletPaper::startLocalPos)
        .Field("endLocalPos", &ToiletPaper::endLocalPos)
        .Field("maxCount", &ToiletPaper::maxCount)
        .Field("createdPaper", &ToiletPaper::createdPaper)
        .Field("onChangePaperCount", &ToiletPaper::onChangePaperCount)
        .Field("createdCount", &ToiletPaper::createdCount)
        .Method("CreatePaper", &ToiletPaper::CreatePaper)
        .Method("AddPaper", &ToiletPaper::AddPaper);
    // The string repeats the member's spelling, toiltePaper; correcting only one of the two would
    // leave the name and the member out of step.
    RegisterComponent<ToiletPaperItem>("ToiletPaperItem")
        .Field("toiltePaper", &ToiletPaperItem::toiltePaper)
        .Field("canCreatePaper", &ToiletPaperItem::canCreatePaper);
    // TakeAPicture is the only method registered here; anything else callable on this type has to
    // come through MyCollButton.
    RegisterComponent<TakePicture>("TakePicture")
        .Base<MyCollButton>()
        .Field("renderTexture", &TakePicture::renderTexture)
        .Field("photo_Obj", &TakePicture::photo_Obj)
        .Field("endLocalX", &TakePicture::endLocalX)
        .Field("start_Tf", &TakePicture::start_Tf)
        .Field("flashLight_Big", &TakePicture::flashLight_Big)
        .Field("flashLight_Small", &TakePicture::flashLight_Small)
        .Method("TakeAPicture", &TakePicture::TakeAPicture);
}
