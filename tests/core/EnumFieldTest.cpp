/*
 * Takes an enum through the component registry in both directions: JSON names become enum values
 * at load, and values are formatted back as names. The name table ties each enumerator to its
 * text, the component offers one value as a plain member and one through a getter and setter, and
 * the fixture registers both. A bad name given to a setter at run time is logged and leaves the
 * value alone, while in a scene file it makes the load fail.
 */
#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

enum class Glow { Off, Dim, Bright };

}  // namespace

template <>
struct hush::EnumNames<Glow> {
    // Position is the link: names[1] is "dim" because Glow::Dim is 1. Enumerators and names must
    // keep the same order and count.
    static constexpr std::array<const char*, 3> names{"off", "dim", "bright"};
};

namespace {

class Lantern : public Behaviour {
public:
    Glow glow = Glow::Off;
    Glow Level() const { return level_; }
    void SetLevel(Glow g) { level_ = g; }

private:
    Glow level_ = Glow::Off;
};

class EnumFields : public test::EngineFixture {
protected:
    EnumFields() {
        // The fixture is constructed anew for each test but the registry lives as long as the
        // process, so the static makes the registration happen once.
        static const bool done = [] {
            Registry::Instance().Add<Lantern>("Lantern").Field("glow", &Lantern::glow).Property("level", &Lantern::Level, &Lantern::SetLevel);
            return true;
        }();
        (void)done;
    }
};

}  // namespace

TEST_F(EnumFields, NamesAreReadAtLoadAndWrittenBackByName) {
    LoadScene(R"({"objects": [{"name": "L", "components": [{"type": "Lantern", "glow": "dim", "level": "bright"}]}]})");
    auto* lantern = Get("L").GetComponent<Lantern>();
    EXPECT_EQ(lantern->glow, Glow::Dim);
    EXPECT_EQ(lantern->Level(), Glow::Bright);
    const ClassInfo* cls = Registry::Instance().Find("Lantern");
    const FieldInfo* glow = cls->FindField("glow");
    EXPECT_EQ(glow->type, FieldType::String);
    EXPECT_EQ(FormatFieldValue(glow->get(lantern)), "\"dim\"");
    glow->set(lantern, std::string("bright"));
    EXPECT_EQ(lantern->glow, Glow::Bright);
    // A name outside the list changes nothing and says so.
    glow->set(lantern, std::string("blinding"));
    EXPECT_EQ(lantern->glow, Glow::Bright);
    EXPECT_TRUE(test::ExpectError("\"blinding\" is not one of \"off\", \"dim\", \"bright\""));
}

TEST_F(EnumFields, AnUnknownNameIsALoadErrorNamingObjectAndField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("glow": "loud")", R"(object "L", field "glow": "loud" is not one of "off", "dim", "bright")"},
        {R"("level": 2)", R"(object "L", field "level": expected string, got int)"},
    };
    for (const auto& [value, error] : cases) {
        WriteScene("bad", std::string(R"({"objects": [{"name": "L", "components": [{"type": "Lantern", )") + value + "}]}]}");
        auto r = engine().LoadSceneNow("bad");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(error), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("bad.json:1:"), std::string::npos) << r.error();
    }
}
