#pragma once
// The one ordered container of the program: a hash map (and a set on top of it) that iterates in
// insertion order, where a removed entry frees its position and the next insertion fills the most
// recently freed position first; only when none is free does a new entry go to the end.
//
// So after inserting a, b, c and removing b then a, inserting d then e iterates d, e, c: d takes
// a's position (freed last) and e takes b's.
//
// Lookups are hash lookups (open addressing, linear probing). Iterators and references stay valid
// until the next insertion; removal invalidates only the removed entry.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

// The display names are declared only: a file that names an ordered map's type includes TypeKey.h.
#include "Framework/Fwd.h"

namespace Quillon {

template <class K, class V, class Hash, class Eq>  // defaults in Framework/Fwd.h
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;

private:
    struct Slot {
        std::optional<value_type> entry;
        std::size_t hash = 0;
    };

    template <bool Const>
    class Iter {
        using SlotPtr = std::conditional_t<Const, const Slot*, Slot*>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iter() = default;
        Iter(SlotPtr at, SlotPtr end) : _at(at), _end(end) { Skip(); }
        template <bool C = Const, class = std::enable_if_t<C>>
        Iter(const Iter<false>& other) : _at(other._at), _end(other._end) {}  // NOLINT

        reference operator*() const { return *_at->entry; }
        pointer operator->() const { return &*_at->entry; }
        Iter& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        Iter operator++(int) {
            Iter copy = *this;
            ++*this;
            return copy;
        }
        friend bool operator==(const Iter& a, const Iter& b) { return a._at == b._at; }

    private:
        friend class OrderedMap;
        void Skip() {
            while (_at != _end && !_at->entry) ++_at;
        }
        SlotPtr _at = nullptr;
        SlotPtr _end = nullptr;
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    OrderedMap() = default;

    iterator begin() { return iterator(_slots.data(), _slots.data() + _slots.size()); }
    iterator end() { return iterator(_slots.data() + _slots.size(), _slots.data() + _slots.size()); }
    const_iterator begin() const { return const_iterator(_slots.data(), _slots.data() + _slots.size()); }
    const_iterator end() const {
        return const_iterator(_slots.data() + _slots.size(), _slots.data() + _slots.size());
    }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    // Drops every entry and every freed position.
    void clear() {
        _slots.clear();
        _free.clear();
        _buckets.clear();
        _size = 0;
    }

    iterator find(const K& key) {
        std::int32_t slot = FindSlot(key, Hash()(key));
        return slot < 0 ? end() : At(slot);
    }
    const_iterator find(const K& key) const {
        std::int32_t slot = FindSlot(key, Hash()(key));
        return slot < 0 ? end() : const_iterator(At(slot));
    }
    bool contains(const K& key) const { return FindSlot(key, Hash()(key)) >= 0; }

    // The value under key, or null.
    V* Find(const K& key) {
        std::int32_t slot = FindSlot(key, Hash()(key));
        return slot < 0 ? nullptr : &_slots[slot].entry->second;
    }
    const V* Find(const K& key) const {
        std::int32_t slot = FindSlot(key, Hash()(key));
        return slot < 0 ? nullptr : &_slots[slot].entry->second;
    }

    // Inserts (key, value made from args) unless key is present; answers the entry and whether it
    // was inserted.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        std::size_t hash = Hash()(key);
        std::int32_t found = FindSlot(key, hash);
        if (found >= 0) return {At(found), false};
        std::int32_t slot;
        if (!_free.empty()) {
            slot = _free.back();
            _slots[slot].entry.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                                       std::forward_as_tuple(std::forward<Args>(args)...));
            _free.pop_back();
        } else {
            slot = static_cast<std::int32_t>(_slots.size());
            _slots.emplace_back();
            try {
                _slots.back().entry.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                                            std::forward_as_tuple(std::forward<Args>(args)...));
            } catch (...) {
                _slots.pop_back();
                throw;
            }
        }
        _slots[slot].hash = hash;
        ++_size;
        if ((_size * 2) > _buckets.size())
            Rehash(_buckets.empty() ? 8 : _buckets.size() * 2);
        else
            PlaceInBucket(slot);
        return {At(slot), true};
    }
    std::pair<iterator, bool> insert(value_type entry) {
        return try_emplace(entry.first, std::move(entry.second));
    }

    V& operator[](const K& key) { return try_emplace(key).first->second; }

    // Removes key; answers whether it was present. Its position becomes the next one filled.
    bool erase(const K& key) {
        if (_buckets.empty()) return false;
        std::size_t hash = Hash()(key);
        std::size_t mask = _buckets.size() - 1;
        for (std::size_t b = hash & mask;; b = (b + 1) & mask) {
            std::int32_t slot = _buckets[b];
            if (slot < 0) return false;
            if (_slots[slot].hash == hash && Eq()(_slots[slot].entry->first, key)) {
                RemoveBucket(b);
                _slots[slot].entry.reset();
                _free.push_back(slot);
                --_size;
                return true;
            }
        }
    }
    void erase(const_iterator at) { erase(at->first); }

private:
    iterator At(std::int32_t slot) { return iterator(_slots.data() + slot, _slots.data() + _slots.size()); }
    const_iterator At(std::int32_t slot) const {
        return const_iterator(_slots.data() + slot, _slots.data() + _slots.size());
    }

    std::int32_t FindSlot(const K& key, std::size_t hash) const {
        if (_buckets.empty()) return -1;
        std::size_t mask = _buckets.size() - 1;
        for (std::size_t b = hash & mask;; b = (b + 1) & mask) {
            std::int32_t slot = _buckets[b];
            if (slot < 0) return -1;
            if (_slots[slot].hash == hash && Eq()(_slots[slot].entry->first, key)) return slot;
        }
    }

    void PlaceInBucket(std::int32_t slot) {
        std::size_t mask = _buckets.size() - 1;
        std::size_t b = _slots[slot].hash & mask;
        while (_buckets[b] >= 0) b = (b + 1) & mask;
        _buckets[b] = slot;
    }

    void Rehash(std::size_t count) {
        _buckets.assign(count, -1);
        for (std::size_t s = 0; s < _slots.size(); ++s) {
            if (_slots[s].entry) PlaceInBucket(static_cast<std::int32_t>(s));
        }
    }

    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    void RemoveBucket(std::size_t hole) {
        std::size_t mask = _buckets.size() - 1;
        _buckets[hole] = -1;
        for (std::size_t b = (hole + 1) & mask; _buckets[b] >= 0; b = (b + 1) & mask) {
            std::size_t ideal = _slots[_buckets[b]].hash & mask;
            // Move b into the hole when its ideal bucket does not lie in (hole, b].
            bool stays = hole <= b ? (ideal > hole && ideal <= b) : (ideal > hole || ideal <= b);
            if (!stays) {
                _buckets[hole] = _buckets[b];
                _buckets[b] = -1;
                hole = b;
            }
        }
    }

    std::vector<Slot> _slots;
    std::vector<std::int32_t> _free;  // freed positions; the last one is reused first
    std::vector<std::int32_t> _buckets;
    std::size_t _size = 0;
};

// The set form of the same container (same order and reuse rule).
template <class K, class Hash, class Eq>  // defaults in Framework/Fwd.h
class OrderedSet {
    struct None {};
    using Map = OrderedMap<K, None, Hash, Eq>;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = K;
        using difference_type = std::ptrdiff_t;
        using reference = const K&;
        using pointer = const K*;

        const_iterator() = default;
        explicit const_iterator(typename Map::const_iterator at) : _at(at) {}
        const K& operator*() const { return _at->first; }
        const K* operator->() const { return &_at->first; }
        const_iterator& operator++() {
            ++_at;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator copy = *this;
            ++_at;
            return copy;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a._at == b._at; }

    private:
        typename Map::const_iterator _at;
    };
    using iterator = const_iterator;

    const_iterator begin() const { return const_iterator(_map.begin()); }
    const_iterator end() const { return const_iterator(_map.end()); }
    std::size_t size() const { return _map.size(); }
    bool empty() const { return _map.empty(); }
    void clear() { _map.clear(); }
    bool contains(const K& key) const { return _map.contains(key); }
    // The stored element equal to key, or null.
    const K* Find(const K& key) const {
        auto at = _map.find(key);
        return at == _map.end() ? nullptr : &at->first;
    }
    // Answers whether key was added (false when an equal element is already there).
    bool insert(const K& key) { return _map.try_emplace(key).second; }
    bool erase(const K& key) { return _map.erase(key); }

private:
    Map _map;
};

// Named as the system names insertion-ordered tables.
template <class K, class V, class H, class E>
struct DisplayName<OrderedMap<K, V, H, E>> {
    static std::string Get() { return "Dictionary<" + TypeNameList<K, V>() + ">"; }
};
template <class K, class H, class E>
struct DisplayName<OrderedSet<K, H, E>> {
    static std::string Get() { return "HashSet<" + TypeName<K>() + ">"; }
};

}  // namespace Quillon
