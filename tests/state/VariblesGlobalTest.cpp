/*
 * Pins down the class record that RegisterStateBehaviours puts in the Registry for VariblesGlobal.
 * One test walks the registered fields beside a table of expected names, types and printed values;
 * the other writes fields by name and reads the C++ statics back. Both work on statics shared by
 * the whole process: the first expects values nobody has changed yet, and the second leaves its
 * own in place, so the defaults have to be checked first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "state/StateBehaviours.h"
#include "state/VariblesGlobal.h"

namespace hush {
namespace {

// One row of the table. The value is compared as text, so strings keep their quotes, a whole float
// has no decimal point (350) and a vector is three numbers parted by spaces.
struct Expected {
    const char* name;
    FieldType type;
    const char* value;  // as a scenario file prints it
};

constexpr FieldType B = FieldType::Bool, I = FieldType::Int, F = FieldType::Float, S = FieldType::String,
                    V3 = FieldType::Vector3;

// Every field in the declared order, with its value at first use.
const Expected kRecord[] = {
    {"MouseLookControll", B, "true"}, {"Sensitivity", F, "0.4"}, {"SpeedKick", F, "350"}, {"GameMode", I, "1"},
    {"Level", I, "0"}, {"MainMenuLoadCols", I, "0"}, {"SelectLanguage", S, "\"\""}, {"ActionDropDown", I, "0"},
    {"Ammo", I, "0"}, {"bankaEnergyTime", F, "0"}, {"BankaEnergy", I, "0"}, {"EnergySpeed", F, "0"},
    {"BankaEnergyTime", F, "0"}, {"CODEnumber", S, "\"\""}, {"CODEnumberGenerate", S, "\"\""},
    {"CODEnumberGenerateOpen", S, "\"CLOSE\""}, {"SelectObject", S, "\"\""}, {"SelectObjectOld", S, "\"\""},
    {"Wrench", I, "0"}, {"Wrench2", I, "0"}, {"Wrench3", I, "0"}, {"Wrench4", I, "0"}, {"Camera01", I, "0"},
    {"infoboxText", S, "\"Test\""}, {"tCanvasBlood", I, "0"}, {"tCanvasUpDown", I, "0"}, {"PlayerHide", I, "0"},
    {"PaSee", I, "0"}, {"MaSee", I, "0"}, {"DogSee", I, "0"}, {"PartPistol", I, "0"}, {"Death", I, "0"},
    {"PositionUP", B, "false"}, {"carKoleso", I, "0"}, {"carBenzin", I, "0"}, {"carKluch", I, "0"},
    {"game2_Gvozdi", I, "0"}, {"PauseGame", B, "false"},
    {"ADapp", S, "\"ca-app-pub-3940256099942544~3347511713\""},
    {"ADbanner", S, "\"ca-app-pub-3940256099942544/6300978111\""},
    {"ADinter", S, "\"ca-app-pub-3940256099942544/1033173712\""},
    {"ADrewad", S, "\"ca-app-pub-3940256099942544/5224354917\""}, {"AdmobNPA", I, "0"},
    {"ShowADinter", B, "false"}, {"ShowADinterClosed", B, "false"}, {"ShowADrewad", B, "false"},
    {"ShowADrewadClosed", B, "false"}, {"PresentWaitADrewad", B, "false"}, {"LoadScene", S, "\"\""},
    {"LoadSceneBool", B, "false"}, {"ADcounter", I, "0"}, {"ADrewadShowed", I, "0"}, {"game2_OpenDoor", I, "0"},
    {"game2_PosGrandPA", I, "0"}, {"game2_Final", I, "0"}, {"game2_meatCoor", V3, "0 0 0"},
    {"BadEndDog1", I, "0"}, {"BadEndNumber", I, "0"}, {"Achievement1", I, "0"}, {"Achievement2", I, "0"},
    {"Achievement3", I, "0"}, {"Achievement4", I, "0"},
};

TEST(VariblesGlobal, AFreshRunHoldsTheDefaultsOfEveryFieldInDeclaredOrder) {
    RegisterStateBehaviours();
    RegisterStateBehaviours();  // a second call registers nothing twice
    const ClassInfo* cls = Registry::Instance().Find("VariblesGlobal");
    ASSERT_NE(cls, nullptr);
    // Stops the test on a different count, because the loop indexes kRecord by the registry's
    // field number and could otherwise run past its end. It also catches fields doubled by the
    // second registration.
    ASSERT_EQ(cls->fields.size(), std::size(kRecord));
    for (size_t i = 0; i < cls->fields.size(); ++i) {
        const FieldInfo& f = cls->fields[i];
        // Adds the field's name to a failure, as the checks below carry on through the whole
        // table.
        SCOPED_TRACE(kRecord[i].name);
        EXPECT_EQ(f.name, kRecord[i].name);
        EXPECT_EQ(f.type, kRecord[i].type);
        EXPECT_TRUE(f.isStatic);
        // Static fields have no owning object, so the getter takes a null instance.
        EXPECT_EQ(FormatFieldValue(f.get(nullptr)), kRecord[i].value);
    }
}

TEST(VariblesGlobal, FieldsWrittenByNameAreTheFieldsTheGameReads) {
    RegisterStateBehaviours();
    const ClassInfo* cls = Registry::Instance().Find("VariblesGlobal");
    ASSERT_NE(cls, nullptr);
    cls->FindField("GameMode")->set(nullptr, 2);
    cls->FindField("SelectObject")->set(nullptr, std::string("Crowbar"));
    cls->FindField("game2_meatCoor")->set(nullptr, Vector3{1, 2, 3});
    EXPECT_EQ(VariblesGlobal::GameMode, 2);
    EXPECT_EQ(VariblesGlobal::SelectObject, "Crowbar");
    EXPECT_EQ(VariblesGlobal::game2_meatCoor, (Vector3{1, 2, 3}));

    // Two fields that differ only in the case of one letter stay two fields.
    cls->FindField("BankaEnergyTime")->set(nullptr, 60.0f);
    EXPECT_EQ(VariblesGlobal::BankaEnergyTime, 60.0f);
    EXPECT_EQ(VariblesGlobal::bankaEnergyTime, 0.0f);
    // std::get throws when the stored alternative is not a float, so this checks the type as well
    // as the value.
    EXPECT_EQ(std::get<float>(cls->FindField("bankaEnergyTime")->get(nullptr)), 0.0f);
}

}  // namespace
}  // namespace hush
