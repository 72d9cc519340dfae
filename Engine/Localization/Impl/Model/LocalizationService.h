#pragma once
// The localization service over the platform's localization component (LocalizationSlot) and the
// device's preferences (the choice "LanguageCode" outlives the data files).
#include <memory>

#include "Engine/Localization/API/ILocalizationService.h"
#include "Framework/Patterns/Proxy.h"
#include "Platform/Storage/Preferences.h"

namespace Engine::Localization {

class LocalizationService : public Quillon::Patterns::Service, public ILocalizationService {
public:
    static constexpr std::string_view LanguageCodeKey = "LanguageCode";

    using ILocalizationService::Get;

    std::string CurrentLanguageCode() const override;
    void SetCurrentLanguageCode(const std::string& code) override;
    std::optional<std::string> InitialLanguageCode() const override;
    void SetInitialLanguageCode(const std::string& code) override;
    bool IsLanguageRegistered(const std::optional<std::string>& code) const override;
    std::string Get(std::string_view term,
                    const std::optional<LocalizationParameters>& parameters) const override;
    bool Has(std::string_view term) const override;
    // Registered, and the fonts draw the language's own name (a Japanese one needs a CJK font).
    bool CanShow(const std::string& code) const override;

protected:
    // Has the component read its sources again.
    void OnRegister() override;

private:
    static std::shared_ptr<Platform::Localization::ILocalizationComponent> Component();
    static std::shared_ptr<Platform::Storage::IPreferences> Preferences();
};

}  // namespace Engine::Localization
