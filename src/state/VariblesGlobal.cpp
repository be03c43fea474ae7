/*
 * Binds the record's static variables to the names by which scenes and scenario files reach them.
 * The table is one chained expression that hands over the address of each variable, and no object
 * of the type is needed, since the members are inline statics. A new field takes two edits: its
 * declaration in the struct and an entry here, without which it has no name to be reached by.
 * Renaming a variable leaves its quoted name as it was, so existing scenes keep working until that
 * string changes too.
 */
#include "state/VariblesGlobal.h"

#include "platform/core/Registry.h"

namespace hush {

void VariblesGlobal::Register() {
    // The initializer of a function-local static runs on the first call only; later calls skip the
    // whole table, so no entry is added twice.
    static const bool done = [] {
        using V = VariblesGlobal;
        // Taking the address of a static member gives an ordinary pointer, here to bool, int,
        // float, std::string or Vector3. The compiler checks the member but not the quoted name:
        // bankaEnergyTime and BankaEnergyTime are both floats and differ by one capital, so
        // swapping their strings would still build and quietly exchange them.
        Registry::Instance()
            .Add<V>("VariblesGlobal")
            .Static("MouseLookControll", &V::MouseLookControll)
            .Static("Sensitivity", &V::Sensitivity)
            .Static("SpeedKick", &V::SpeedKick)
            .Static("GameMode", &V::GameMode)
            .Static("Level", &V::Level)
            .Static("MainMenuLoadCols", &V::MainMenuLoadCols)
            .Static("SelectLanguage", &V::SelectLanguage)
            .Static("ActionDropDown", &V::ActionDropDown)
            .Static("Ammo", &V::Ammo)
            .Static("bankaEnergyTime", &V::bankaEnergyTime)
            .Static("BankaEnergy", &V::BankaEnergy)
            .Static("EnergySpeed", &V::EnergySpeed)
            .Static("BankaEnergyTime", &V::BankaEnergyTime)
            .Static("CODEnumber", &V::CODEnumber)
            .Static("CODEnumberGenerate", &V::CODEnumberGenerate)
            .Static("CODEnumberGenerateOpen", &V::CODEnumberGenerateOpen)
            .Static("SelectObject", &V::SelectObject)
            .Static("SelectObjectOld", &V::SelectObjectOld)
            .Static("Wrench", &V::Wrench)
            .Static("Wrench2", &V::Wrench2)
            .Static("Wrench3", &V::Wrench3)
            .Static("Wrench4", &V::Wrench4)
            .Static("Camera01", &V::Camera01)
            .Static("infoboxText", &V::infoboxText)
            .Static("tCanvasBlood", &V::tCanvasBlood)
            .Static("tCanvasUpDown", &V::tCanvasUpDown)
            .Static("PlayerHide", &V::PlayerHide)
            .Static("PaSee", &V::PaSee)
            .Static("MaSee", &V::MaSee)
            .Static("DogSee", &V::DogSee)
            .Static("PartPistol", &V::PartPistol)
            .Static("Death", &V::Death)
            .Static("PositionUP", &V::PositionUP)
            .Static("carKoleso", &V::carKoleso)
            .Static("carBenzin", &V::carBenzin)
            .Static("carKluch", &V::carKluch)
            .Static("game2_Gvozdi", &V::game2_Gvozdi)
            .Static("PauseGame", &V::PauseGame)
            .Static("ADapp", &V::ADapp)
            .Static("ADbanner", &V::ADbanner)
            .Static("ADinter", &V::ADinter)
            .Static("ADrewad", &V::ADrewad)
            .Static("AdmobNPA", &V::AdmobNPA)
            .Static("ShowADinter", &V::ShowADinter)
            .Static("ShowADinterClosed", &V::ShowADinterClosed)
            .Static("ShowADrewad", &V::ShowADrewad)
            .Static("ShowADrewadClosed", &V::ShowADrewadClosed)
            .Static("PresentWaitADrewad", &V::PresentWaitADrewad)
            .Static("LoadScene", &V::LoadScene)
            .Static("LoadSceneBool", &V::LoadSceneBool)
            .Static("ADcounter", &V::ADcounter)
            .Static("ADrewadShowed", &V::ADrewadShowed)
            .Static("game2_OpenDoor", &V::game2_OpenDoor)
            .Static("game2_PosGrandPA", &V::game2_PosGrandPA)
            .Static("game2_Final", &V::game2_Final)
            .Static("game2_meatCoor", &V::game2_meatCoor)
            .Static("BadEndDog1", &V::BadEndDog1)
            .Static("BadEndNumber", &V::BadEndNumber)
            .Static("Achievement1", &V::Achievement1)
            .Static("Achievement2", &V::Achievement2)
            .Static("Achievement3", &V::Achievement3)
            .Static("Achievement4", &V::Achievement4);
        return true;
    }();
    (void)done;
}

}  // namespace hush
