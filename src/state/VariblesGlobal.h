#pragma once
// The process-wide game record every script reads and writes directly, on the main thread. It holds the
// defaults below from the first use on and survives every scene load; only the level start, the main menu and
// the save file reset parts of it. Scenario files and scenes reach every field by name ("VariblesGlobal.GameMode").
#include <string>

#include "platform/math/Vector.h"

namespace hush {

struct VariblesGlobal {
    // Settings and controls, mode and progress, item in hand and consumables, code lock, house puzzles,
    // the player's condition, car, village, bad endings, ads and the info box; kept in the declared order.
    static inline bool MouseLookControll = true;
    static inline float Sensitivity = 0.4f;
    static inline float SpeedKick = 350.0f;
    static inline int GameMode = 1;  // 0 Ghost, 1 Classic, 2 Hard, 3 Easy
    static inline int Level = 0;
    static inline int MainMenuLoadCols = 0;
    static inline std::string SelectLanguage;
    static inline int ActionDropDown = 0;
    static inline int Ammo = 0;
    static inline float bankaEnergyTime = 0;  // unused; the drink is timed by BankaEnergyTime
    static inline int BankaEnergy = 0;
    static inline float EnergySpeed = 0;
    static inline float BankaEnergyTime = 0;
    static inline std::string CODEnumber;
    static inline std::string CODEnumberGenerate;
    static inline std::string CODEnumberGenerateOpen = "CLOSE";
    static inline std::string SelectObject;
    static inline std::string SelectObjectOld;
    static inline int Wrench = 0;
    static inline int Wrench2 = 0;
    static inline int Wrench3 = 0;
    static inline int Wrench4 = 0;
    static inline int Camera01 = 0;
    static inline std::string infoboxText = "Test";
    static inline int tCanvasBlood = 0;
    static inline int tCanvasUpDown = 0;
    static inline int PlayerHide = 0;
    static inline int PaSee = 0;
    static inline int MaSee = 0;
    static inline int DogSee = 0;
    static inline int PartPistol = 0;
    static inline int Death = 0;
    static inline bool PositionUP = false;
    static inline int carKoleso = 0;
    static inline int carBenzin = 0;
    static inline int carKluch = 0;
    static inline int game2_Gvozdi = 0;
    static inline bool PauseGame = false;
    // The ad network's published sample units: no real ads are served from this build.
    static inline std::string ADapp = "ca-app-pub-3940256099942544~3347511713";
    static inline std::string ADbanner = "ca-app-pub-3940256099942544/6300978111";
    static inline std::string ADinter = "ca-app-pub-3940256099942544/1033173712";
    static inline std::string ADrewad = "ca-app-pub-3940256099942544/5224354917";
    static inline int AdmobNPA = 0;
    static inline bool ShowADinter = false;
    static inline bool ShowADinterClosed = false;
    static inline bool ShowADrewad = false;
    static inline bool ShowADrewadClosed = false;
    static inline bool PresentWaitADrewad = false;
    static inline std::string LoadScene;
    static inline bool LoadSceneBool = false;
    static inline int ADcounter = 0;
    static inline int ADrewadShowed = 0;
    static inline int game2_OpenDoor = 0;
    static inline int game2_PosGrandPA = 0;
    static inline int game2_Final = 0;
    static inline Vector3 game2_meatCoor{};
    static inline int BadEndDog1 = 0;
    static inline int BadEndNumber = 0;
    static inline int Achievement1 = 0;
    static inline int Achievement2 = 0;
    static inline int Achievement3 = 0;
    static inline int Achievement4 = 0;

    // Registers every field, in the order above, as a static of "VariblesGlobal". Idempotent.
    static void Register();
};

}  // namespace hush
