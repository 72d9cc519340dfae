/*
 * Installs the localization extension on a test facade and checks it from outside, through the
 * notices sent, the service proxy and the stored preferences. Each test starts with the packaged
 * term files in the shared localization slot and the extension installed, so the tests only send
 * notices, switch language or remove the extension.
 */
#include "Project/Localization/ProjectLocalizationExtension.h"

#include "Engine/LocalStorage/StorageTestSupport.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Project/Localization/API/LocalizationTokenName.h"
#include "Project/Localization/Impl/Controller/CannotDetermineLanguageCommand.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace ProjectLocalizationTest {

using Engine::Localization::LocalizationNoticeKey;
using Project::Localization::LocalizationTokenName;

class ProjectLocalizationTest : public StorageTesting::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        // The packaged term files of data/.
        Platform::Localization::LocalizationSlot::Set(
            std::make_shared<Platform::Localization::ResourceLocalizationComponent>(
                Platform::Storage::ResourceLoader(std::filesystem::path(HEATHMOOR_SOURCE_DIR) / "data")));
        facade->InstallExtension(std::make_shared<Project::Localization::ProjectLocalizationExtension>());
        service = facade->RetrieveProxy<Engine::Localization::ILocalizationService>(
            Quillon::TypeKey::Of<Engine::Localization::ILocalizationService>());
    }
    void TearDown() override {
        // The slot is static state that outlives the fixture, so without this reset the next test
        // would start with this component.
        Platform::Localization::LocalizationSlot::Reset();
        StorageFixture::TearDown();
    }
    std::shared_ptr<Engine::Localization::ILocalizationService> service;
};

TEST_F(ProjectLocalizationTest, WithoutALanguageTheChooseLanguagePopupOpens) {
    // Drops whatever the setup sent, so the count of 1 below covers this notice alone.
    facade->sent.clear();
    facade->SendNotice(LocalizationNoticeKey::DetermineInitialLanguage);
    ASSERT_EQ(facade->Count(Engine::UI::UINoticeKey::ShowPopup), 1u);
    // The popup must be the last notice sent, and its payload must hold exactly this base pointer
    // type: a pointer to a derived config would throw bad_any_cast.
    const auto* popup = std::any_cast<const Engine::UI::PopupConfigBase*>(facade->sent.back().payload);
    // Compares addresses, so ChooseLanguage() has to return the same object on each call.
    EXPECT_EQ(popup, &Project::UI::PopupConfig::ChooseLanguage());
    EXPECT_EQ(service->CurrentLanguageCode(), "en");
}

TEST_F(ProjectLocalizationTest, ThePackagedTermFilesHaveTheSevenLanguagesAndTranslateTheGamesTerms) {
    for (const char* code : {"en", "fr", "it", "es", "de", "pt", "jp"})
        EXPECT_TRUE(service->IsLanguageRegistered(std::string(code))) << code;
    service->SetCurrentLanguageCode("fr");
    EXPECT_TRUE(service->Has(LocalizationTokenName::Play));
    // A result equal to the term itself would mean that no translation was applied.
    EXPECT_NE(service->Get(LocalizationTokenName::Play), LocalizationTokenName::Play);
    EXPECT_EQ(preferences->GetString("LanguageCode"), "fr");
}

TEST_F(ProjectLocalizationTest, RemovingTheExtensionUnbindsThePopupCommand) {
    facade->RemoveExtension(Quillon::TypeKey::Of<Project::Localization::ProjectLocalizationExtension>());
    EXPECT_FALSE(facade->IsCommandBound(
        LocalizationNoticeKey::CannotDetermineLanguage,
        Quillon::TypeKey::Of<Project::Localization::CannotDetermineLanguageCommand>()));
    // The fixture's service pointer still keeps the object alive here, so this checks the
    // registration, not the object's destruction.
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<Engine::Localization::ILocalizationService>()));
}

}  // namespace ProjectLocalizationTest
