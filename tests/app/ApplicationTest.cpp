#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "support/EngineFixture.h"

using namespace hush;

TEST(Application, SystemLanguageFromTheLocaleAsOneEnglishWord) {
    const std::pair<const char*, const char*> kCases[] = {
        {"de_DE.UTF-8", "German"}, {"zh_CN.UTF-8", "Chinese"}, {"ru_RU", "Russian"}, {"tr_TR.UTF-8", "Turkish"},
        {"es_MX.UTF-8", "Spanish"}, {"ja_JP.UTF-8", "Japanese"}, {"en_GB.UTF-8", "English"}, {"C", "English"},
        {"C.UTF-8", "English"}, {"fr_FR@euro", "French"}, {"xx_YY", "Unknown"}, {"", "Unknown"},
    };
    for (const auto& [locale, name] : kCases) EXPECT_EQ(Application::LanguageFromLocale(locale), name) << locale;
    Application::SetLanguageOverride("Turkish");
    EXPECT_EQ(Application::systemLanguage(), "Turkish");
}

TEST(Application, OpensOnlyMarketAndHttpsAddressesAsOneArgument) {
    std::string opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("market://details?id=" + Application::identifier()));
    EXPECT_EQ(opened, "market://details?id=com.hushgames.hush");
    EXPECT_TRUE(Application::OpenURL("https://example.org/a b; rm -rf ~"));  // handed on whole, never to a shell
    EXPECT_EQ(opened, "https://example.org/a b; rm -rf ~");
    opened.clear();
    for (const char* bad : {"file:///etc/passwd", "http://example.org", "javascript:alert(1)", "--help",
                            "https://", "https://x\ny"}) {
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
        EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "refused"));
    }
    EXPECT_TRUE(opened.empty());
    Application::SetUrlOpener(nullptr);
}
