#pragma once
// The collections feature on the catalogue fixture: its extension installed, the catalogue and
// the picture groups at hand, a server clock the test sets, and small builders of "collections"
// entries written as JSON text.
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Project/BingoGame/CatalogueTestSupport.h"
#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"
#include "Project/Collections/CollectionsExtension.h"
#include "Project/Collections/Impl/Model/CollectionListProxy.h"

#include <string>

namespace CollectionsTesting {

class SetServerClock : public Quillon::Patterns::Service,
                       public Engine::ServerTime::ISyncronizedServerTimeService {
public:
    Platform::DateTime now = Engine::Utils::TimeUtil::ToDateTime(1'700'000'000);
    std::int64_t ServerUnixTime() const override { return Engine::Utils::TimeUtil::ToUnixTimestamp(now); }
    Platform::DateTime ServerDateTime() const override { return now; }
    Platform::DateTime ServerDateTimeUTC() const override { return now; }
    void StartTimer() override {}
    void StopTimer() override {}
    void SetDate(std::int64_t, std::int64_t) override {}
};

class CollectionsFixture : public CatalogueTesting::CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        const auto key = Quillon::TypeKey::Of<Engine::ServerTime::ISyncronizedServerTimeService>();
        facade->RemoveProxy(key);
        facade->RegisterProxy(key, clock);
        Install<Project::Collections::CollectionsExtension>();
        collections = facade->RetrieveProxy<Project::Collections::CollectionListProxy>(
            Quillon::TypeKey::Of<Project::Collections::ICollectionListProxy>());
        pictures = Get<Project::Collections::CollectionAssetGroupConfigProxy>();
    }
    // {"collections": {entries}} as game data.
    void ParseCollections(const std::string& entries) {
        ParseGameData(R"({"collections":{)" + entries + "}}");
    }

    std::shared_ptr<SetServerClock> clock = std::make_shared<SetServerClock>();
    std::shared_ptr<Project::Collections::CollectionListProxy> collections;
    std::shared_ptr<Project::Collections::CollectionAssetGroupConfigProxy> pictures;
};

// One "collections" entry: hall, code and the rest of its keys as JSON text (with a leading comma).
inline std::string Episode(const std::string& key, int hall, const std::string& code,
                           const std::string& rest = "") {
    return "\"" + key + "\":{\"hallId\":" + std::to_string(hall) + ",\"code\":\"" + code + "\"" + rest + "}";
}

}  // namespace CollectionsTesting
