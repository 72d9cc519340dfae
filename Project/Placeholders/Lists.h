#pragma once
// PLACEHOLDERS (see Placeholder.h): the keyed catalogues of later features as raw lists. Each list
// keeps the entries of its data file and of its section of the game data as raw JSON values
// under their keys, in the order first stored. Its initialise command loads the data file at
// Initialize, its parse command takes its section of the game data at ParseGameData; the
// records' own fields come with each feature.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Framework/Patterns/Command.h"
#include "Framework/Patterns/Proxy.h"
#include "Project/Placeholders/Placeholder.h"

#include <boost/json/object.hpp>

#include <string>
#include <string_view>

namespace Project::Placeholders {

class RawListProxy : public Quillon::Patterns::Proxy<boost::json::object> {
public:
    // The data name of the list's file.
    virtual std::string FileName() const { return _fileName; }
    // The section of the game data the list is filled from (empty: none).
    const std::string& Section() const { return _section; }

    // Stores every entry of `entries`, replacing those of the same key.
    void AddToList(const boost::json::object& entries);
    void SetData(std::string_view key, const boost::json::value& entry) { Data[key] = entry; }
    // The entry under the key; null when there is none.
    boost::json::value GetData(std::string_view key) const;
    void PurgeList() { Data.clear(); }
    std::size_t Count() const { return Data.size(); }

protected:
    RawListProxy(std::string fileName, std::string section)
        : _fileName(std::move(fileName)), _section(std::move(section)) {}

private:
    std::string _fileName;
    std::string _section;
};

// Loads the list's data file (when the list and the local storage are registered) into the list.
class InitializeRawList {
public:
    static void Run(Quillon::Patterns::Communicator& command, RawListProxy* list);
};

template <class TList>
class InitializeListCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override {
        auto list = GetProxy<TList>();
        InitializeRawList::Run(*this, list.get());
    }
};

// Takes the list's section of the game data into the list, entry by entry, without clearing it
// first (`Purge`: emptied first).
class ParseRawList {
public:
    static void Run(RawListProxy* list, const Engine::App::GameData& gameData, bool purge);
};

template <class TList, bool Purge = false>
class ParseListCommand : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& gameData) override {
        auto list = GetProxy<TList>();
        ParseRawList::Run(list.get(), gameData, Purge);
    }
};

// Declares a list proxy class, its initialise and parse commands under their real names.
#define PLACEHOLDER_LIST(ListProxy, fileName, section, InitializeCommand, ParseCommand)                  \
    class ListProxy : public ::Project::Placeholders::RawListProxy {                                     \
    public:                                                                                              \
        ListProxy() : RawListProxy(fileName, section) {}                                                 \
    };                                                                                                   \
    class InitializeCommand final : public ::Project::Placeholders::InitializeListCommand<ListProxy> {}; \
    class ParseCommand final : public ::Project::Placeholders::ParseListCommand<ListProxy> {};

// A list filled from its data file only.
#define PLACEHOLDER_FILE_LIST(ListProxy, fileName, InitializeCommand) \
    class ListProxy : public ::Project::Placeholders::RawListProxy {  \
    public:                                                           \
        ListProxy() : RawListProxy(fileName, "") {}                   \
    };                                                                \
    class InitializeCommand final : public ::Project::Placeholders::InitializeListCommand<ListProxy> {};

// An extension that registers one list and binds its two commands (the parse one only when given).
template <class TList, class TInitialize, class TParse>
class ListPlaceholderExtension : public PlaceholderExtension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override {
        table.AddProxy<TList>();
        table.BindCommand<TInitialize>(Engine::App::ApplicationNoticeKey::Initialize);
        if constexpr (!std::is_void_v<TParse>) {
            table.BindCommand<TParse>(Engine::App::ApplicationNoticeKey::ParseGameData);
        }
    }
};

}  // namespace Project::Placeholders
