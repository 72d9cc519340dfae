/*
 * Exercises a keyed list proxy through two concrete lists: one keeps records by value under
 * integer keys, the other keeps shared pointers under string keys. The fixture registers both
 * lists, and a settings proxy whose vendor is "android", on the facade before a test body runs.
 * The tests edit the lists directly, write them with Flush and compare the stored text, or send
 * the Initialize notice so that the bound commands merge stored data in.
 */
#include "Engine/DataLists/API/ListProxyBase.h"

#include <boost/describe/class.hpp>

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Settings/SettingsTestSupport.h"

namespace ListsTest {

using namespace Engine::DataLists;
using namespace SettingsTesting;

struct RoomData {
    std::int32_t Id = 0;
    std::optional<std::string> Name;
    friend bool operator==(const RoomData&, const RoomData&) = default;
};
// The names listed here are the ones the stored JSON uses, as in {"Id":12,"Name":"twelve"}, so the
// list has to follow the fields of the struct.
BOOST_DESCRIBE_STRUCT(RoomData, (), (Id, Name))

struct ProductData {
    std::string Code;
    std::int32_t Price = 0;
};
BOOST_DESCRIBE_STRUCT(ProductData, (), (Code, Price))

class RoomListProxy : public ListProxyBase<std::int32_t, RoomData> {
public:
    RoomListProxy() : ListProxyBase("RoomList") {}
};

// The product list's file follows the vendor: "ProductList.{vendor}".
class ProductListProxy : public ListProxyBase<std::string, std::shared_ptr<ProductData>> {
public:
    ProductListProxy() : ListProxyBase("ProductList") {}
    // Looks the vendor up on each call, so changing it sends the next Flush to another file
    // without registering the list again.
    std::string FileName() const override {
        auto common = GetProxy<Engine::Settings::CommonSettingsProxy>();
        return ListProxyBase::FileName() + "." + (common ? common->Vendor().value_or("") : "");
    }
};

class InitializeRoomListCommand : public InitializeListCommand<RoomListProxy> {};
class InitializeProductListCommand : public InitializeListCommand<ProductListProxy> {};

class ListProxyBaseTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        facade->RegisterProxy(Quillon::TypeKey::Of<RoomListProxy>(), rooms);
        facade->RegisterProxy(Quillon::TypeKey::Of<ProductListProxy>(), products);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>(), common);
        common->SetVendor("android");
    }
    static RoomData Room(std::int32_t id, std::string name) { return RoomData{id, std::move(name)}; }

    std::shared_ptr<RoomListProxy> rooms = std::make_shared<RoomListProxy>();
    std::shared_ptr<ProductListProxy> products = std::make_shared<ProductListProxy>();
    std::shared_ptr<Engine::Settings::CommonSettingsProxy> common =
        std::make_shared<Engine::Settings::CommonSettingsProxy>();
};

TEST_F(ListProxyBaseTest, MergingReplacesAndAddsButNeverRemoves) {
    rooms->SetData(2, Room(2, "old two"));
    rooms->SetData(3, Room(3, "three"));
    RoomListProxy::Dictionary incoming;
    incoming[1] = Room(1, "one");
    incoming[2] = Room(2, "new two");
    rooms->AddToList(incoming);
    std::vector<std::pair<std::int32_t, std::string>> entries;
    for (const auto& [key, room] : rooms->GetList()) entries.emplace_back(key, *room.Name);
    // The order is part of the check: 2 keeps its place though its record was replaced, 3 stays
    // because the incoming list lacks it, and the new key 1 goes to the end.
    EXPECT_EQ(entries,
              (std::vector<std::pair<std::int32_t, std::string>>{{2, "new two"}, {3, "three"}, {1, "one"}}));

    auto copy = rooms->GetList();
    // Adding 9 to the copy and erasing 1 from it must leave the proxy's own list as it was.
    copy[9] = Room(9, "nine");
    copy.erase(1);
    EXPECT_FALSE(rooms->HasData(9));
    EXPECT_TRUE(rooms->HasData(1));

    rooms->RemoveData(3);
    rooms->RemoveData(42);  // absent: nothing
    EXPECT_FALSE(rooms->HasData(3));
    rooms->PurgeList();
    EXPECT_TRUE(rooms->GetList().empty());
}

TEST_F(ListProxyBaseTest, MissingEntriesGiveTheEmptyRecordAndNullKeysHaveNone) {
    // A missing key gives a default record in the by-value list and a null pointer in the
    // shared-pointer list.
    EXPECT_EQ(rooms->GetData(404), RoomData{});
    EXPECT_EQ(products->GetData("none"), nullptr);
    products->SetData("gold", std::make_shared<ProductData>(ProductData{"gold", 5}));
    // A null key counts as absent: it is never found, removing it does nothing, and none of these
    // calls logs an error.
    EXPECT_FALSE(products->HasData(std::nullopt));
    EXPECT_EQ(products->GetData(std::nullopt), nullptr);
    products->RemoveData(std::nullopt);
    // A copy of a shared-record list holds the same objects.
    EXPECT_EQ(products->GetList().Find("gold")->get(), products->GetData("gold").get());
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ListProxyBaseTest, FlushWritesTheListUnderItsFileNameAndTheVendorPicksTheProductFile) {
    rooms->SetData(12, Room(12, "twelve"));
    rooms->Flush();
    EXPECT_EQ(Stored("RoomList"), R"({"12":{"Id":12,"Name":"twelve"}})");
    rooms->PurgeList();
    // An emptied list is still written, which replaces the earlier content with an empty object.
    rooms->Flush();
    EXPECT_EQ(Stored("RoomList"), "{}");

    products->SetData("gold", std::make_shared<ProductData>(ProductData{"gold", 5}));
    products->Flush();
    EXPECT_EQ(Stored("ProductList.android"), R"({"gold":{"Code":"gold","Price":5}})");
    common->SetVendor("amazon");
    products->Flush();
    EXPECT_NE(Stored("ProductList.amazon"), "<missing>");
    // A vendor that would reach outside the documents folder writes nothing.
    common->SetVendor("../../../x");
    products->Flush();
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(ListProxyBaseTest, InitializeCommandsMergeTheStoredFileAndSkipAMissingOrDamagedOne) {
    facade->BindCommand<InitializeRoomListCommand>(Engine::App::ApplicationNoticeKey::Initialize);
    facade->BindCommand<InitializeProductListCommand>(Engine::App::ApplicationNoticeKey::Initialize);
    Package("Data/RoomList/RoomList", R"({"5":{"Id":5,"Name":"packaged"}})");
    // The object is opened and never closed, so reading this file has to fail.
    WriteText(DocumentFile("ProductList.android", "ProductList.android.json"), "{\"gold\":");
    rooms->SetData(1, Room(1, "live"));
    // One notice drives both commands. Packaged room 5 joins live room 1, and the damaged product
    // file leaves the product list empty.
    facade->SendNotice(Engine::App::ApplicationNoticeKey::Initialize);
    EXPECT_EQ(rooms->GetData(5).Name, "packaged");
    EXPECT_EQ(rooms->GetData(1).Name, "live");
    EXPECT_TRUE(products->GetList().empty());
    // The damaged product file: its read failure, and its move aside.
    EXPECT_EQ(ErrorLines().size(), 2u);
    EXPECT_TRUE(
        Platform::Storage::IsFile(DocumentFile("ProductList.android", "ProductList.android.json.damaged")));
}

TEST_F(ListProxyBaseTest, RemovalUnsetsTheFileName) {
    // The fixture's own pointer keeps the proxy alive after the facade lets go of it, so its name
    // can still be asked for.
    facade->RemoveProxy(Quillon::TypeKey::Of<RoomListProxy>());
    EXPECT_EQ(rooms->FileName(), "");
}

}  // namespace ListsTest
