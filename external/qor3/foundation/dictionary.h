#pragma once
// The program's one associative container: a small table that keeps its entries in the order
// they were added. Keys are compared with == only (for the speaker model's pointers: identity),
// every keyed operation is a linear search, and no key occurs twice. The tables are tiny (a few
// dozen entries at most), so a vector beats any hashing or ordering here, and the order is what
// the user interface lists and the document files store.

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qor {

template <class K, class V>
class dictionary {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using container_type = std::vector<value_type>;
    using iterator = typename container_type::iterator;
    using const_iterator = typename container_type::const_iterator;
    using size_type = std::size_t;

    dictionary() = default;

    // A repeated key keeps its first value, as insert would.
    dictionary(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) {
            insert(e);
        }
    }

    V& at(const K& key) {
        auto it = find(key);
        if (it == entries_.end()) {
            throw std::out_of_range("container does not have an element with the specified key");
        }
        return it->second;
    }

    const V& at(const K& key) const {
        auto it = find(key);
        if (it == entries_.end()) {
            throw std::out_of_range("container does not have an element with the specified key");
        }
        return it->second;
    }

    // Appends (key, V{}) at the end when the key is absent.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != entries_.end()) {
            return it->second;
        }
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    // Appends the entry when its key is absent; otherwise changes nothing and reports false.
    std::pair<iterator, bool> insert(const value_type& entry) {
        auto it = find(entry.first);
        if (it != entries_.end()) {
            return {it, false};
        }
        entries_.push_back(entry);
        return {std::prev(entries_.end()), true};
    }

    std::pair<iterator, bool> insert(value_type&& entry) {
        auto it = find(entry.first);
        if (it != entries_.end()) {
            return {it, false};
        }
        entries_.push_back(std::move(entry));
        return {std::prev(entries_.end()), true};
    }

    // Replaces the value of a present key in place (reporting false) or appends the entry.
    std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
        auto it = find(key);
        if (it != entries_.end()) {
            it->second = std::move(value);
            return {it, false};
        }
        entries_.emplace_back(key, std::move(value));
        return {std::prev(entries_.end()), true};
    }

    // Removes the entries of [first, last); the others keep their order. Returns the position
    // of the entry that followed the removed ones.
    iterator erase(const_iterator first, const_iterator last) { return entries_.erase(first, last); }

    iterator find(const K& key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                return it;
            }
        }
        return entries_.end();
    }

    const_iterator find(const K& key) const {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                return it;
            }
        }
        return entries_.end();
    }

    bool contains(const K& key) const { return find(key) != entries_.end(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.cbegin(); }
    const_iterator cend() const { return entries_.cend(); }

    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Equal when the same entries come in the same order.
    friend bool operator==(const dictionary& a, const dictionary& b) { return a.entries_ == b.entries_; }

private:
    container_type entries_;
};

}  // namespace qor
