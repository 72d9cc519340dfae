#pragma once
// The base of every keyed catalogue: a dictionary from key to record, kept in insertion order,
// tied to a data file of its own.
//
//     class RoomListProxy : public ListProxyBase<std::int32_t, RoomData> {
//     public:
//         RoomListProxy() : ListProxyBase("RoomList") {}
//     };
//     class InitializeRoomListCommand : public InitializeListCommand<RoomListProxy> {};
//
// Merging never clears: SetData and AddToList replace the entries of the keys they bring and add
// new ones; an entry whose key is absent from new data stays until PurgeList. GetList hands out a
// copy (a value record's copy is independent; a shared record's copy holds the same objects).
// Flush writes the list through FlushData (LocalStorageNoticeKey) as a JSON object, integer keys
// in decimal; a source file that calls Flush includes Engine/LocalStorage/API/DataConverter.h
// (or names the dictionary type once with HEATHMOOR_DATA_RECORD).
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "Engine/LocalStorage/API/FlushDataNotice.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Framework/Core/OrderedMap.h"
#include "Framework/Patterns/Proxy.h"

namespace Engine::DataLists {

template <class TKey, class TData>
class ListProxyBase : public Quillon::Patterns::Proxy<Quillon::OrderedMap<TKey, TData>> {
public:
    using Key = TKey;
    using Record = TData;
    using Dictionary = Quillon::OrderedMap<TKey, TData>;
    // A key as the look-ups take it: a text key may be unset (null), which no entry has.
    using KeyArgument =
        std::conditional_t<std::is_same_v<TKey, std::string>, std::optional<std::string>, TKey>;

    // The data name of the list's file (unset again once the proxy is removed).
    virtual std::string FileName() const { return _fileName.value_or(std::string()); }

    // The key's entry becomes `value` (replacing or adding).
    virtual void SetData(const TKey& key, TData value) { this->Data[key] = std::move(value); }
    // The entry, or the empty record (a value record with every field zero or unset; a null
    // shared record) when there is none.
    virtual TData GetData(const KeyArgument& key) const {
        const TData* found = Find(key);
        return found ? *found : TData{};
    }
    virtual void RemoveData(const KeyArgument& key) {
        if (HasData(key)) this->Data.erase(Unwrap(key));
    }

    bool HasData(const KeyArgument& key) const { return Find(key) != nullptr; }
    // A new dictionary with a copy of every entry.
    Dictionary GetList() const { return this->Data; }
    // SetData for each entry, in the list's order.
    void AddToList(const Dictionary& list) {
        for (const auto& [key, value] : list) SetData(key, value);
    }
    void PurgeList() { this->Data.clear(); }
    // Writes a copy of the list to the data file of FileName() (documents folder), synchronously.
    void Flush() {
        this->SendNotice(LocalStorage::LocalStorageNoticeKey::FlushData,
                         LocalStorage::FlushDataNotice(FileName(), GetList()));
    }

protected:
    explicit ListProxyBase(std::string fileName) : _fileName(std::move(fileName)) {}
    void OnRemove() override { _fileName.reset(); }

private:
    static const TKey& Unwrap(const KeyArgument& key) {
        if constexpr (std::is_same_v<KeyArgument, TKey>)
            return key;
        else
            return *key;
    }
    const TData* Find(const KeyArgument& key) const {
        if constexpr (!std::is_same_v<KeyArgument, TKey>) {
            if (!key) return nullptr;
        }
        return this->Data.Find(Unwrap(key));
    }

    std::optional<std::string> _fileName;
};

}  // namespace Engine::DataLists
