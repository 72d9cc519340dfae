// The request scheduler over scripted providers: answers from the store, one provider per
// description, the running limit, the completion order, groups and pending notices.
#include "AssetsTestSupport.h"

#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Assets/Impl/AssetsHelperService.h"
#include "Engine/Assets/Impl/AssetsProviderService.h"
#include "Engine/Assets/Impl/AssetsProxy.h"
#include "Engine/Assets/Impl/NoticeEquality.h"
#include "Engine/LocalStorage/API/AssetsCacheData.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Platform/Http/MemoryHttpTransport.h"
#include "Platform/Image/SpriteStore.h"

namespace {

using namespace AssetTesting;
using Quillon::Patterns::Notice;

// Does no loading of its own. It keeps what the scheduler hands over and counts the calls, and the
// test plays the download by invoking the stored callbacks when it wants them.
struct ScriptedProvider : IAssetProvider {
    void Initialize(std::string address, std::optional<std::string> cacheFile, bool,
                    AssetProviderCallbacks cb) override {
        this->uri = std::move(address);
        this->cachePath = std::move(cacheFile);
        callbacks = std::move(cb);
    }
    // A provider can exist without having been started, so this count tells a running load from a
    // waiting one.
    void Download() override { ++downloads; }
    void Cancel() override { ++cancels; }
    std::string uri;
    std::optional<std::string> cachePath;
    AssetProviderCallbacks callbacks;
    int downloads = 0;
    int cancels = 0;
};

// `providers` fills in the order in which the scheduler asks for them, so its index is not the
// description's. When A(0) is already stored and a group loads A(1) and A(2), providers[0] serves
// A(1).
class AssetsSchedulerTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        // The test holds on to the store it registers, so it can put objects in and look for them
        // without going through the scheduler.
        facade->RegisterProxy<IAssetsProxy>(store);
        facade->RegisterProxy<IAssetsHelperService>(std::make_shared<AssetsHelperService>());
        // The factory replaces the real providers and ignores the asset type, so textures, groups
        // and failures all run through the same scripted class.
        scheduler = std::make_shared<AssetsProviderService>([this](const AssetTypeConfig&) {
            auto provider = std::make_shared<ScriptedProvider>();
            providers.push_back(provider);
            return provider;
        });
        facade->RegisterProxy<IAssetsProviderService>(scheduler);
        // Each description is allocated separately because the tests pass its address to the
        // scheduler and the store; growing the vector moves the pointers but not the descriptions.
        for (int i = 0; i < 5; ++i)
            assets.push_back(std::make_unique<AssetConfigBase>(
                "A" + std::to_string(i), AssetTypeConfig::Texture(), std::nullopt, "a" + std::to_string(i),
                ".png", false, false));
    }
    AssetConfigBase& A(int i) { return *assets[i]; }
    // Completes the provider of index i as a provider does: 100, then the object.
    void Complete(int i, std::any object) {
        // The index counts providers in order of creation, not descriptions.
        auto callbacks = providers[i]->callbacks;
        callbacks.Progress(100);
        callbacks.Complete(std::move(object));
    }
    // Waiting providers add 0, so the sum tells how many loads have been started so far, finished
    // ones included.
    std::size_t Downloads() const {
        std::size_t count = 0;
        for (const auto& provider : providers) count += provider->downloads;
        return count;
    }
    // Reads from a position instead of clearing the list, so `Sent` and `Count` can still see the
    // earlier notices. Keys that are not text are left out, which keeps the expected sequences to
    // the named notices.
    std::vector<std::string> KeysSince(std::size_t from) const {
        std::vector<std::string> keys;
        for (std::size_t i = from; i < facade->sent.size(); ++i)
            if (facade->sent[i].key.IsText()) keys.push_back(facade->sent[i].key.ToString());
        return keys;
    }

    std::shared_ptr<AssetsProxy> store = std::make_shared<AssetsProxy>();
    std::shared_ptr<AssetsProviderService> scheduler;
    std::vector<std::shared_ptr<ScriptedProvider>> providers;
    std::vector<std::unique_ptr<AssetConfigBase>> assets;
};

TEST_F(AssetsSchedulerTest, AStoredAssetIsAnsweredAtOnceThenItsPendingNotice) {
    // Puts the description in the state a finished, kept load leaves behind: progress at 100 and
    // the object in the store.
    A(0).SetLoadingProgress(100);
    ASSERT_TRUE(store->TryAddAsset(&A(0), std::string("object")));
    const auto from = facade->sent.size();
    scheduler->Request(&A(0), Notice("Shown", std::string("x")), true, true, true);
    // No frame is stepped in between, so both notices have to be sent inside the Request call
    // itself.
    EXPECT_EQ(KeysSince(from), (std::vector<std::string>{"A0AssetCompleted", "Shown"}));
    EXPECT_TRUE(providers.empty());
}

TEST_F(AssetsSchedulerTest, OneProviderPerDescriptionAndAKeepingRequestUpgradesTheLoad) {
    // The first flag says whether the object is kept and the second whether the provider gets a
    // cache file. This load starts as one that won't be kept.
    scheduler->Request(&A(0), false, true, true);
    providers[0]->callbacks.Progress(40);
    scheduler->Request(&A(0), Notice("First"), false, true, true);
    // Joins the running load and asks for the object to be kept. One such request is enough,
    // though the first two did not ask for it.
    scheduler->Request(&A(0), Notice("Second"), true, true, true);
    ASSERT_EQ(providers.size(), 1u);
    EXPECT_EQ(providers[0]->uri, "http://content.test/content/images/a0.png");
    EXPECT_TRUE(providers[0]->cachePath);
    const auto from = facade->sent.size();
    Complete(0, std::string("tex"));
    // The final 100 gives the progress notice, then comes the completion, then the pending notices
    // in the order they were requested.
    EXPECT_EQ(KeysSince(from),
              (std::vector<std::string>{"A0AssetProgress", "A0AssetCompleted", "First", "Second"}));
    EXPECT_TRUE(store->ContainsAsset(&A(0)));  // kept after all
}

TEST_F(AssetsSchedulerTest, WithoutKeepingTheObjectIsHandedOutAndReleased) {
    scheduler->Request(&A(0), false, false, true);
    // With the second flag off, the provider is given no cache path at all.
    EXPECT_FALSE(providers[0]->cachePath);
    Complete(0, std::string("tex"));
    const auto answers = Sent<AssetResponseNotice>("A0AssetCompleted");
    ASSERT_EQ(answers.size(), 1u);
    // The object travels in the notice itself, so a receiver gets it although the store does not
    // hold it afterwards.
    EXPECT_EQ(std::any_cast<std::string>(answers[0].Asset), "tex");
    EXPECT_FALSE(store->ContainsAsset(&A(0)));
    // Progress returns to 0 on release, so the description doesn't look loaded when its object is
    // gone.
    EXPECT_EQ(A(0).LoadingProgress, 0);
}

TEST_F(AssetsSchedulerTest, PicturesShowWhileTheirAssetIsHeldAndGoWithIt) {
    using Platform::Image::Sprite;
    // The sprite store is shared by the whole process, so sprites left behind here would be
    // visible to other tests.
    auto& sprites = Platform::Image::SpriteStore::Shared();
    // A kept texture shows as a sprite of its asset's name until the store lets it go.
    auto texture = std::make_shared<Platform::Scene::Texture2D>(2, 2);
    scheduler->Request(&A(0), true, true, true);
    Complete(0, texture);
    ASSERT_TRUE(sprites.Find("A0"));
    EXPECT_EQ(sprites.Find("A0")->Texture, texture);
    EXPECT_TRUE(store->TryRemoveAsset(&A(0)));
    EXPECT_FALSE(sprites.Find("A0"));
    // An atlas handed out without keeping takes its sprites along when it is released.
    auto atlas = std::make_shared<Platform::Scene::Texture2D>(2, 1);
    // Two sprites of 1 by 1 cut from one texture of 2 by 1, at x 0 and x 1. The shared texture is
    // what ties them together.
    sprites.Add(Sprite{"SchedulerTestLeft", atlas, 0, 0, 1, 1, {}});
    sprites.Add(Sprite{"SchedulerTestRight", atlas, 1, 0, 1, 1, {}});
    scheduler->Request(&A(1), false, true, true);
    // Only the left sprite is handed out, yet the right one must disappear as well: the release
    // covers the sprites of the same texture, not just the object delivered.
    Complete(1, std::make_shared<const Sprite>(Sprite{"SchedulerTestLeft", atlas, 0, 0, 1, 1, {}}));
    EXPECT_FALSE(sprites.Find("SchedulerTestRight"));
}

TEST_F(AssetsSchedulerTest, AtMostTwoRunAndTheNextStartsBeforeTheFinishedOnesNotices) {
    // With the limit at 2, the first two start and the other two wait.
    for (int i = 0; i < 4; ++i) scheduler->Request(&A(i), true, true, true);
    EXPECT_EQ(Downloads(), 2u);
    EXPECT_EQ(scheduler->WaitingCount(), 2u);
    // A1 is already running, so this only attaches a notice to its load and takes no further slot.
    scheduler->Request(&A(1), Notice("Probe"), true, true, true);
    // The third provider starts before the first notice of A1's completion.
    std::size_t downloadsAtNotice = 0;
    facade->sent.clear();
    auto before = facade->sent.size();
    // The hook looks at the count at the very moment A1's completion is sent. It must see 3, the
    // two first loads and the one that took the free slot; 2 would mean the slot was passed on
    // after the notices.
    facade->onSend = [&](const Quillon::NoticeKey& key) {
        if (key == Quillon::NoticeKey("A1AssetCompleted")) downloadsAtNotice = Downloads();
    };
    // Completes without a progress report first, which is why no progress key appears in the
    // expected sequence.
    providers[1]->callbacks.Complete(std::string("b"));
    // The hook refers to locals of this test, so it is taken off before they go.
    facade->onSend = nullptr;
    EXPECT_EQ(downloadsAtNotice, 3u);
    EXPECT_EQ(providers[2]->downloads, 1);
    EXPECT_EQ(KeysSince(before), (std::vector<std::string>{"A1AssetCompleted", "Probe"}));
    // An error passes the slot too; a second report of the same load changes nothing.
    providers[0]->callbacks.Error("boom");
    providers[0]->callbacks.Error("boom");
    // A1's completion started the third load and A0's error starts the fourth, so the queue is now
    // empty.
    EXPECT_EQ(providers[3]->downloads, 1);
    EXPECT_EQ(Sent<AssetErrorNotice>("A0AssetError").size(), 1u);
    Complete(2, 1);
    Complete(3, 2);
    EXPECT_EQ(scheduler->RunningCount(), 0u);
    providers[3]->callbacks.Error("late");  // after its completion: ignored
    EXPECT_EQ(Sent<AssetErrorNotice>("A3AssetError").size(), 0u);
    // The late error must not take away the object that the completion had stored.
    EXPECT_TRUE(store->ContainsAsset(&A(3)));
}

TEST_F(AssetsSchedulerTest, AGroupCompletesAfterItsLastMemberAndBeforeItsPendingNotices) {
    A(0).SetLoadingProgress(100);
    store->TryAddAsset(&A(0), std::string("stored"));
    // One member is already stored and two have to be loaded, so the group mixes immediate and
    // later answers.
    AssetGroupConfigBase group("Scene", {&A(0), &A(1), &A(2)});
    const auto from = facade->sent.size();
    scheduler->Request(&group, Notice("HideScene", std::string("Lobby")), true, true, true);
    // The group reports its progress first, then the stored member is answered within the same
    // call. The pending notice has to wait for the group.
    EXPECT_EQ(KeysSince(from), (std::vector<std::string>{"SceneAssetGroupProgress", "A0AssetCompleted"}));
    ASSERT_EQ(providers.size(), 2u);
    // Serves A(1), as the stored member needed no provider. A member's progress is passed on as
    // progress of the group.
    providers[0]->callbacks.Progress(50);
    EXPECT_EQ(KeysSince(from).back(), "SceneAssetGroupProgress");
    Complete(0, std::string("one"));
    // Taken after the first load has ended, so the list below holds only what the last member sets
    // off.
    const auto last = facade->sent.size();
    Complete(1, std::string("two"));
    EXPECT_EQ(KeysSince(last),
              (std::vector<std::string>{"A2AssetProgress", "SceneAssetGroupProgress", "A2AssetCompleted",
                                        "SceneAssetGroupCompleted", "HideScene"}));
    const auto answer = Sent<AssetGroupResponseNotice>("SceneAssetGroupCompleted");
    ASSERT_EQ(answer.size(), 1u);
    ASSERT_EQ(answer[0].Assets.size(), 3u);
    // Assets follow the order of the members, not the order of arrival: the stored object is at 0
    // and the last one loaded at 2.
    EXPECT_EQ(std::any_cast<std::string>(answer[0].Assets[0]), "stored");
    EXPECT_EQ(std::any_cast<std::string>(answer[0].Assets[2]), "two");

    // Every member stored: answered at once, then the pending notice.
    const auto again = facade->sent.size();
    scheduler->Request(&group, Notice("Again"), true, true, true);
    EXPECT_EQ(KeysSince(again), (std::vector<std::string>{"SceneAssetGroupCompleted", "Again"}));
}

TEST_F(AssetsSchedulerTest, AGroupWaitsForAMemberAnotherRequestLoadsAndCompletesWithoutAFailedOne) {
    scheduler->Request(&A(0), true, true, true);  // Background, loading for someone else
    // Both groups share A(0), which is already loading on its own. The providers become 0 for
    // A(0), 1 for A(1) and 2 for A(2), the last waiting for a slot.
    AssetGroupConfigBase first("First", {&A(0), &A(1)});
    AssetGroupConfigBase second("Second", {&A(0), &A(2)});
    scheduler->Request(&first, Notice("FirstShown"), true, true, true);
    scheduler->Request(&second, Notice("SecondShown"), true, true, true);
    ASSERT_EQ(providers.size(), 3u);  // no second provider for A0
    // Frees a slot for A(2), but completes neither group, since each still has one member open.
    Complete(0, std::string("background"));
    Complete(1, std::string("chat"));
    EXPECT_EQ(Sent<AssetGroupResponseNotice>("FirstAssetGroupCompleted").size(), 1u);
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("FirstShown")), 1u);
    // A failed member counts as finished. The second group then completes with one object instead
    // of two and no gap for the failed one, so positions no longer match its members.
    providers[2]->callbacks.Error("no such file");
    const auto answer = Sent<AssetGroupResponseNotice>("SecondAssetGroupCompleted");
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].Assets.size(), 1u);
    // A group's pending notice is sent in spite of the failed member, whereas a single asset that
    // fails sends none.
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("SecondShown")), 1u);
    EXPECT_TRUE(Logged("The asset group \"Second\" completes without its member \"A2\""));
    // Within the failure's memory the group completes again without the member and asks nobody.
    scheduler->Request(&second, Notice("SecondShown"), true, true, true);
    EXPECT_EQ(providers.size(), 3u);
    EXPECT_EQ(Sent<AssetGroupResponseNotice>("SecondAssetGroupCompleted").size(), 2u);
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("SecondShown")), 2u);
    // Once it has passed, a later request retries the failed member.
    clock->Advance(std::chrono::minutes(10));
    scheduler->Request(&second, true, true, true);
    // Only A(2) gets a new provider, because A(0) is in the store by now.
    EXPECT_EQ(providers.size(), 4u);
}

TEST_F(AssetsSchedulerTest, AFailedDownloadIsRememberedForTenMinutesWithOneWarning) {
    scheduler->Request(&A(0), Notice("Played"), false, true, true);
    providers[0]->callbacks.Error("An error has been occurred while downloading the audio clip: 404");
    // The requests come 3, 6 and 9 minutes after the failure, all within the ten. Each is answered
    // with an error notice, making 4 with the first, while no further download starts.
    for (int i = 0; i < 3; ++i) {
        clock->Advance(std::chrono::minutes(3));
        scheduler->Request(&A(0), false, true, true);
    }
    EXPECT_EQ(Downloads(), 1u);
    EXPECT_EQ(Sent<AssetErrorNotice>("A0AssetError").size(), 4u) << "each use still hears of the failure";
    // Only the real failure writes a warning; the three answers from memory add none, so repeated
    // use doesn't fill the log.
    EXPECT_EQ(TestSupport::CountLines(LogLines(), "downloading the audio clip", "W"), 1u);
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("Played")), 0u) << "a failed load sends no pending notice";
    // 9 minutes have passed already, so this lands exactly on ten: the boundary itself no longer
    // counts as remembered.
    clock->Advance(std::chrono::minutes(1));  // ten minutes since the failure
    scheduler->Request(&A(0), false, true, true);
    EXPECT_EQ(Downloads(), 2u);
    providers[1]->callbacks.Error("An error has been occurred while downloading the audio clip: 404");
    // A second download that really failed is logged again, which brings the warnings to two.
    EXPECT_EQ(TestSupport::CountLines(LogLines(), "downloading the audio clip", "W"), 2u);
    // New content moves the asset's address: it is asked again at once.
    server->SetStaticServerSrcPath("/content-2/");
    scheduler->Request(&A(0), false, true, true);
    EXPECT_EQ(Downloads(), 3u);
    EXPECT_EQ(providers[2]->uri, "http://content.test/content-2/images/a0.png");
}

TEST_F(AssetsSchedulerTest, APendingNoticeIsCancelledByEquality) {
    scheduler->Request(&A(0), Notice("Show", std::string("Chat")), true, true, true);
    scheduler->Request(&A(0), Notice("Show", std::string("Shop")), true, true, true);
    scheduler->Request(&A(0), Notice("Other", std::string("Chat")), true, true, true);
    // Key and body must both match. "Show" with "Shop" shares only the key and "Other" with "Chat"
    // only the body, so both stay pending.
    scheduler->CancelSendingNoticeIfPending(&A(0), Notice("Show", std::string("Chat")));
    Complete(0, 1);
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("Show")), 1u);
    EXPECT_EQ(Sent<std::string>("Show"), (std::vector<std::string>{"Shop"}));
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("Other")), 1u);

    struct Body {
        int id;
        bool operator==(const Body&) const = default;
    };
    // A body is held type-erased, and std::any offers no comparison of its own, so equality for a
    // type of one's own has to be registered before notices carrying it are compared.
    RegisterNoticeBodyEquality<Body>();
    // Two separate allocations with the same content count as equal: shared bodies are compared by
    // value, not by pointer.
    EXPECT_TRUE(NoticesEqual(Notice("K", std::make_shared<Body>(Body{3})),
                             Notice("K", std::make_shared<Body>(Body{3}))));
    EXPECT_FALSE(NoticesEqual(Notice("K", Body{3}), Notice("K", Body{4})));
    EXPECT_FALSE(NoticesEqual(Notice("K", Body{3}), Notice("L", Body{3})));
}

TEST_F(AssetsSchedulerTest, DownloadedBytesGoToTheCacheAndRemovalCancelsTheProviders) {
    scheduler->Request(&A(0), true, true, true);
    // The provider reports raw bytes apart from the finished object, and the scheduler turns them
    // into a save notice even before the load completes.
    providers[0]->callbacks.Cache("bytes");
    EXPECT_EQ(facade->Count(Engine::LocalStorage::LocalStorageNoticeKey::SaveAssetToCache), 1u);
    scheduler->Request(&A(1), true, true, true);
    scheduler->Request(&A(2), true, true, true);
    // Removing the proxy has to reach the waiting load as well. The limit is 2, so the third
    // provider was never started and still gets its cancel.
    facade->RemoveProxy(Quillon::TypeKey::Of<IAssetsProviderService>());
    EXPECT_EQ(providers[0]->cancels + providers[1]->cancels + providers[2]->cancels, 3);
}

// Over the real providers and transfers: a download asked for before the settings arrive fails
// through the error notice, and nothing goes to the network.
TEST_F(AssetsSchedulerTest, ADownloadWithoutTheSettingsFailsWithoutARequest) {
    // This transport stays in memory and lists what was sent, so an empty list proves that no
    // request was made.
    auto memory = std::make_shared<Platform::Http::MemoryHttpTransport>();
    Engine::Http::WebRequestFacility::SetShared(std::make_shared<Engine::Http::WebRequestFacility>(memory));
    // Wipes the host and path the fixture had set. Only the scheme is put back, which alone does
    // not make a usable address.
    server->Data = {};
    server->SetSheme("http://");
    facade->RemoveProxy(Quillon::TypeKey::Of<IAssetsProviderService>());
    // Built without a factory, the scheduler uses its own providers instead of the scripted ones.
    auto real = std::make_shared<AssetsProviderService>();
    facade->RegisterProxy<IAssetsProviderService>(real);
    real->Request(&A(0), true, true, true);
    // Gives the failure time to arrive, and a request sent by mistake time to show in the
    // transport.
    Frames(5);
    EXPECT_TRUE(memory->Sent().empty());
    const auto errors = Sent<AssetErrorNotice>("A0AssetError");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Message.find("the content server is not known"), std::string::npos)
        << errors[0].Message;
    EXPECT_EQ(A(0).LoadingProgress, 0);  // may be asked for again once the settings came
    Engine::Http::WebRequestFacility::SetShared(nullptr);
}

}  // namespace
