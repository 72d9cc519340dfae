// Asset descriptions, groups and their four names: address, packaged path, cache name and folder.
#include "AssetsTestSupport.h"

#include "Engine/App/API/NoticeTracking.h"
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Assets/Impl/AssetsHelperService.h"
#include "Platform/Codec/Codec.h"

#include <filesystem>

namespace {

using namespace AssetTesting;

// The localized download case: "voices" becomes a folder under the kind's root and the language
// code goes in after it, giving audio/voices/en/ball_7.mp3. A call returns a fresh object, so two
// results keep separate progress.
AssetConfigBase Ball7() {
    return AssetConfigBase("Ball7", AssetTypeConfig::Audio(), std::vector<std::string>{"voices"}, "ball_7",
                           ".mp3", true, false);
}
// The plain download case: no subfolder, extension or language, so the address ends in
// textures/common_textures and a change of language or audio playback leaves it alone.
AssetConfigBase CommonTextures() {
    return AssetConfigBase("CommonTextures", AssetTypeConfig::TextureAtlas(), std::nullopt, "common_textures",
                           "", false, false);
}

TEST(AssetConfigsTest, KindsKeysGroupsAndProgress) {
    std::vector<std::string> roots;
    // The comparison is by position, so the order of All() is fixed here too, not just its
    // contents.
    for (const auto* type : AssetTypeConfig::All()) roots.push_back(type->RootDirectory);
    EXPECT_EQ(roots,
              (std::vector<std::string>{"fonts", "game_objects", "audio", "images", "textures", "json"}));
    EXPECT_TRUE(AssetTypeConfig::Audio().IsAudio);

    auto ball = Ball7();
    EXPECT_EQ(ball.ProgressNoticeKey(), "Ball7AssetProgress");
    EXPECT_EQ(ball.CompletedNoticeKey(), "Ball7AssetCompleted");
    EXPECT_EQ(ball.ErrorNoticeKey(), "Ball7AssetError");
    // Progress is held within 0 to 100: 130 is stored as 100 and -4 as 0.
    ball.SetLoadingProgress(130);
    EXPECT_EQ(ball.LoadingProgress, 100);
    ball.SetLoadingProgress(-4);
    EXPECT_EQ(ball.LoadingProgress, 0);

    // a and c carry the same name and data on purpose: the group must keep both, so members are
    // told apart by address and not by name.
    auto a = Ball7(), b = CommonTextures(), c = Ball7();
    // Has a name but is no AssetConfigBase, so a group must accept it and still leave it out of
    // Members.
    struct Other : INamedAssetConfig {
        std::string name = "x";
        const std::string& GetName() const override { return name; }
    } other;
    AssetGroupConfigBase inner("Inner", {&b, &c});
    // The nested group is flattened in place: a, then other is skipped, then b and c from inner.
    // Members holds raw pointers, so the configs must outlive the groups.
    AssetGroupConfigBase outer("Outer", {&a, &other, &inner});
    EXPECT_EQ(outer.Members, (std::vector<AssetConfigBase*>{&a, &b, &c}));
    EXPECT_EQ(outer.ProgressNoticeKey(), "OuterAssetGroupProgress");
    EXPECT_EQ(outer.CompletedNoticeKey(), "OuterAssetGroupCompleted");
    EXPECT_EQ(outer.ErrorNoticeKey(), "OuterAssetGroupError");
    a.SetLoadingProgress(100);
    b.SetLoadingProgress(100);
    c.SetLoadingProgress(50);
    // (100 + 100 + 50) / 3 is 83.3, cut to 83. The average runs over the flattened members:
    // counting inner as one entry would give (100 + 75) / 2 = 87, and counting other as zero would
    // give 62. The progress was set after the groups were built, so the value follows the members.
    EXPECT_EQ(outer.LoadingProgress(), 83);
    EXPECT_FALSE(outer.LoadLocally());

    ObjectTemplateAssetConfigBase card("Card", {"game", "card"}, "card");
    ObjectTemplateAssetConfigBase cell("Cell", {"game", "card", "cell"}, "cell");
    AssetGroupConfigBase local("Local", {&card, &cell});
    // Both members are packaged object templates, which makes the whole group local; the audio and
    // atlas members of outer are downloaded.
    EXPECT_TRUE(local.LoadLocally());
    EXPECT_EQ(card.Type, &AssetTypeConfig::ObjectTemplate());
}

class AssetNamesTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        facade->RegisterProxy(Quillon::TypeKey::Of<AssetsHelperService>(), helper);
    }
    // GoogleTest builds a new fixture object for each test, so no helper state carries over from
    // one test to the next.
    std::shared_ptr<AssetsHelperService> helper = std::make_shared<AssetsHelperService>();
};

TEST_F(AssetNamesTest, AddressPackagedPathCacheNameAndFolder) {
    auto ball = Ball7();
    auto atlas = CommonTextures();
    ObjectTemplateAssetConfigBase card("Card", {"game", "card"}, "card");
    ObjectTemplateAssetConfigBase tabs("Rewards", {"popups", "rewards_tabs"}, "rewards");

    EXPECT_EQ(helper->GetUri(ball), "http://content.test/content/audio/voices/en/ball_7.mp3");
    EXPECT_EQ(helper->GetUri(atlas), "http://content.test/content/textures/common_textures");
    // A packaged address has no host and no extension: the folders and the name are capitalized
    // and joined, and an underscore starts a new capital, so rewards_tabs becomes RewardsTabs.
    EXPECT_EQ(helper->GetUri(card), "Game/Card/Card");
    EXPECT_EQ(helper->GetUri(tabs), "Popups/RewardsTabs/Rewards");
    // The hash covers the path from the kind's root on, without scheme, host or "content", so the
    // cache name stays the same when the server address changes.
    EXPECT_EQ(helper->GetCacheableFileName(ball), Platform::Codec::Md5Hex("audio/voices/en/ball_7.mp3"));
    EXPECT_EQ(helper->GetCacheableFileName(atlas), Platform::Codec::Md5Hex("textures/common_textures"));
    // A packaged asset asked for alone has no cache name, as it is not downloaded.
    EXPECT_EQ(helper->GetCacheableFileName(card), std::nullopt);
    const auto folder = (std::filesystem::path(storage->AssetsCachePath()) / "7").string();
    EXPECT_EQ(helper->GetCacheDirectoryPath(), folder);
    EXPECT_EQ(helper->GetCachePath(atlas),
              (std::filesystem::path(folder) / *helper->GetCacheableFileName(atlas)).string());

    // Another language: another address and cache name.
    common->SetLanguage("fr");
    EXPECT_EQ(helper->GetUri(ball), "http://content.test/content/audio/voices/fr/ball_7.mp3");
    EXPECT_EQ(helper->GetCacheableFileName(ball), Platform::Codec::Md5Hex("audio/voices/fr/ball_7.mp3"));

    // Playback of the default files known not to work: ".ogg", for audio only.
    options->SetAudioPlaybackState(false);
    EXPECT_EQ(helper->GetUri(ball), "http://content.test/content/audio/voices/fr/ball_7.ogg");
    // The hash takes in the replaced extension, so the .mp3 and .ogg copies are separate cache
    // files.
    EXPECT_EQ(helper->GetCacheableFileName(ball), Platform::Codec::Md5Hex("audio/voices/fr/ball_7.ogg"));
    EXPECT_EQ(helper->GetUri(atlas), "http://content.test/content/textures/common_textures");

    // In a mixed group the packaged card counts too, though alone it has no cache name. A group
    // with nothing but packaged members gives no list at all.
    AssetGroupConfigBase group("G", {&ball, &atlas, &card});
    const auto names = helper->GetCacheableFileNames(group);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->size(), 3u);  // packaged members named too
    AssetGroupConfigBase local("L", {&card});
    EXPECT_EQ(helper->GetCacheableFileNames(local), std::nullopt);
}

TEST_F(AssetNamesTest, WithTheCacheOffOrSettingsMissingThePathsAreAbsent) {
    auto atlas = CommonTextures();
    Engine::App::ApplicationOptions off;
    off.IsAssetsCacheEnabled = false;
    options->Data = off;
    // Switching the cache off removes the folder, and with it the full path, but the file name
    // needs no folder and stays.
    EXPECT_EQ(helper->GetCacheDirectoryPath(), std::nullopt);
    EXPECT_EQ(helper->GetCachePath(atlas), std::nullopt);
    EXPECT_TRUE(helper->GetCacheableFileName(atlas));

    // The name was present just before, so its loss comes from the missing proxy alone. This hits
    // the atlas as well, although it has no language in its address.
    facade->RemoveProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>());
    EXPECT_EQ(helper->GetUri(atlas), std::nullopt);
    EXPECT_EQ(helper->GetCacheableFileName(atlas), std::nullopt);
}

// Before the settings reply the server settings stand registered with every field unset (or, once
// read from a damaged file, empty): no download address exists then, while packaged paths do.
TEST_F(AssetNamesTest, NoDownloadAddressWhileTheServerSettingsAreMissing) {
    auto atlas = CommonTextures();
    auto ball = Ball7();
    ObjectTemplateAssetConfigBase card("Card", {"game", "card"}, "card");
    struct Case {
        std::optional<std::string> sheme, host;
    };
    // The cases are both unset, scheme alone, scheme with an empty host, and host alone. An empty
    // host must count as missing just like an unset one.
    for (const auto& [sheme, host] : {Case{std::nullopt, std::nullopt}, Case{"http://", std::nullopt},
                                      Case{"http://", ""}, Case{std::nullopt, "content.test"}}) {
        // Cleared on each pass so that no scheme or host from the previous case remains.
        server->Data = {};
        server->SetSheme(sheme);
        server->SetStaticServerSrc(host);
        // The same checks run for all the cases, so the trace tells which pair failed.
        SCOPED_TRACE(sheme.value_or("(unset)") + " " + host.value_or("(unset)"));
        EXPECT_EQ(helper->GetUri(atlas), std::nullopt);
        EXPECT_EQ(helper->GetUri(card), "Game/Card/Card");
    }
    server->SetSheme("http://");
    server->SetStaticServerSrc("content.test");
    EXPECT_EQ(helper->GetUri(atlas), "http://content.testtextures/common_textures");  // no path: none added
    // A localized asset needs a language code: the first start may have none yet.
    common->SetLanguage(std::nullopt);
    EXPECT_EQ(helper->GetUri(ball), std::nullopt);
    // The atlas is not localized, so it keeps its address without a language. The settings proxy
    // is still registered here; without it the address would be gone too.
    EXPECT_EQ(helper->GetUri(atlas), "http://content.testtextures/common_textures");
}

TEST(AssetNoticeTracking, RequestsAnswersAndProgressAreWrittenWithTheirRecords) {
    using Engine::App::NoticeTracking;
    AssetConfigBase ball{"Ball7", AssetTypeConfig::Audio(), std::nullopt, "ball_7", ".mp3", true, false};
    ball.SetLoadingProgress(50);
    AssetGroupConfigBase group{"Voices", {&ball}};
    // The whole line is compared, so field order, quoting and spacing all count. An enum key is
    // written bare and a string key in quotes. The two flags are not passed in, so True is their
    // default.
    EXPECT_EQ(
        NoticeTracking::Line(AssetNoticeKey::AssetRequest, AssetRequestNotice(&ball)),
        "SendNotice<AssetRequestNotice>(Key:AssetNoticeKey.AssetRequest, Value:{Config:{Name:\"Ball7\", "
        "LoadingProgress:50}, NeedToSave:True, TryLoadFromCache:True})");
    EXPECT_EQ(NoticeTracking::Line("Ball7AssetProgress", &ball),
              "SendNotice<AssetConfigBase>(Key:\"Ball7AssetProgress\", Value:{Name:\"Ball7\", "
              "LoadingProgress:50})");
    // The group has a single member at 50, so its own progress is written as 50.
    EXPECT_EQ(NoticeTracking::Line("VoicesAssetGroupProgress", &group),
              "SendNotice<AssetGroupConfigBase>(Key:\"VoicesAssetGroupProgress\", Value:{Name:\"Voices\", "
              "LoadingProgress:50})");
    EXPECT_EQ(NoticeTracking::Line("Ball7AssetError", AssetErrorNotice{&ball, "gone"}),
              "SendNotice<AssetErrorNotice>(Key:\"Ball7AssetError\", Value:{Config:{Name:\"Ball7\", "
              "LoadingProgress:50}, Message:\"gone\"})");
    const auto answer =
        NoticeTracking::Line("Ball7AssetCompleted", AssetResponseNotice{&ball, std::string("clip")});
    // rfind with position 0 can match at the start alone, so this is a "starts with" test; what
    // follows the opening of the config is left open.
    EXPECT_EQ(answer.rfind("SendNotice<AssetResponseNotice>(Key:\"Ball7AssetCompleted\", Value:{Config:{", 0),
              0u)
        << answer;
}

}  // namespace
