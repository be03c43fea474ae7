/*
 * Picks one of two image resources by comparing the manager's language with the one last applied.
 * Start applies without comparing, so a key stored in the scene cannot hold back the first image;
 * after that Update acts only on a change.
 */
#include "publisher/LocalizationImage.h"

#include "platform/core/Registry.h"
#include "publisher/ImageResource.h"
#include "publisher/LocalizationManager.h"

namespace hush {

std::string LocalizationImage::ValidateSceneValues() const {
    if (zh.empty() || en.empty()) return "LocalizationImage needs both images, \"zh\" and \"en\"";
    return {};
}

void LocalizationImage::Start() { Apply(LocalizationManager::GetInstance().language()); }

void LocalizationImage::Update() {
    const std::string& language = LocalizationManager::GetInstance().language();
    if (language != key) Apply(language);
}

void LocalizationImage::Apply(const std::string& language) {
    key = language;
    // Each language other than "zh" gets the English image.
    ShowImageResource(gameObject(), language == "zh" ? zh : en, gameObject().name);
}

void LocalizationImage::Register() {
    Registry::Instance()
        .Add<LocalizationImage>("LocalizationImage")
        .Field("key", &LocalizationImage::key)
        .Field("zh", &LocalizationImage::zh)
        .Field("en", &LocalizationImage::en);
}

}  // namespace hush
