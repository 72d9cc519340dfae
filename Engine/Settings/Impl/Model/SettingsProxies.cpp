/*
 * Gives defaults for settings that hold no value, so a reader needs no check for absence.
 */
#include "Engine/Settings/API/SettingsProxies.h"

namespace Engine::Settings {

std::vector<std::string> CommonSettingsProxy::AllowedLanguages() const {
    if (Data.AllowedLanguages) return *Data.AllowedLanguages;
    return {"en"};
}

MobileSettingsVendorData MobileSettingsProxy::GetData(std::string_view vendor) const {
    const auto* slot = Slot(*this, vendor);
    return slot && *slot ? **slot : MobileSettingsVendorData{};
}

// A vendor that Slot does not know is dropped without an error line.
void MobileSettingsProxy::SetData(std::string_view vendor, MobileSettingsVendorData record) {
    if (auto* slot = Slot(*this, vendor)) *slot = std::move(record);
}

}  // namespace Engine::Settings
