// A map that iterates in insertion order. Replacing a value keeps the key where it was; erasing and
// re-inserting moves the key to the end. Saved records and tables keep their member order with it.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    // A repeated key replaces the earlier value in the earlier position.
    OrderedMap(std::initializer_list<std::pair<K, V>> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }
    OrderedMap(const OrderedMap& other) {
        for (const auto& e : other.entries_) Append(e.first, e.second);
    }
    OrderedMap(OrderedMap&& other) noexcept { Swap(other); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            Swap(copy);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            Clear();
            Swap(other);
        }
        return *this;
    }
    ~OrderedMap() = default;

    // Inserts at the end, or replaces the value in place. True when the key was new.
    bool Set(const K& key, V value) {
        if (auto it = index_.find(key); it != index_.end()) {
            it->second->second = std::move(value);
            return false;
        }
        Append(key, std::move(value));
        return true;
    }

    // Inserts at the end only when the key is absent; an existing value is left alone.
    bool Insert(const K& key, V value) {
        if (index_.count(key) != 0) return false;
        Append(key, std::move(value));
        return true;
    }

    // The value for key, or nullptr. The pointer is valid until the entry is erased.
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }

    bool Contains(const K& key) const { return index_.count(key) != 0; }

    bool Erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(it->second);
        index_.erase(it);
        return true;
    }

    // Inserts a default value at the end when the key is absent.
    V& operator[](const K& key) {
        if (auto it = index_.find(key); it != index_.end()) return it->second->second;
        return Append(key, V{});
    }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() {
        index_.clear();
        entries_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Equal when the same entries appear in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    V& Append(const K& key, V value) {
        entries_.emplace_back(key, std::move(value));
        auto last = std::prev(entries_.end());
        index_.emplace(key, last);
        return last->second;
    }

    void Swap(OrderedMap& other) noexcept {
        // List iterators stay valid across a swap, so the indices move with their lists.
        entries_.swap(other.entries_);
        index_.swap(other.index_);
    }

    std::list<value_type> entries_;
    std::unordered_map<K, iterator, Hash> index_;
};

}  // namespace engine
