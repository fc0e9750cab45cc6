// A room's attendees by id, kept in the order they first came in: the call screens list people in that order,
// which a map sorted by id would lose. Rooms hold a few dozen people at most, so lookups walk the list; an
// entry stays where it is while others come and go, so pointers to it stay good.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <list>

namespace korvella::video_room {

template <class A>
class AttendeeTable {
 public:
  using value_type = std::pair<std::string, A>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  AttendeeTable() = default;
  AttendeeTable(std::initializer_list<value_type> entries) {
    for (const value_type& e : entries) insert_or_assign(e.first, e.second);
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  iterator find(const std::string& id) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == id; });
  }
  const_iterator find(const std::string& id) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == id; });
  }
  std::size_t count(const std::string& id) const { return find(id) == end() ? 0 : 1; }
  bool contains(const std::string& id) const { return find(id) != end(); }
  const A& at(const std::string& id) const {
    const_iterator it = find(id);
    if (it == end()) throw std::out_of_range("no attendee " + id);
    return it->second;
  }

  // A known id keeps its place.
  std::pair<iterator, bool> insert_or_assign(const std::string& id, A value) {
    iterator it = find(id);
    if (it != end()) {
      it->second = std::move(value);
      return {it, false};
    }
    entries_.emplace_back(id, std::move(value));
    return {std::prev(entries_.end()), true};
  }
  // Leaves a known id as it is.
  std::pair<iterator, bool> emplace(const std::string& id, A value) {
    iterator it = find(id);
    if (it != end()) return {it, false};
    entries_.emplace_back(id, std::move(value));
    return {std::prev(entries_.end()), true};
  }
  iterator erase(iterator it) { return entries_.erase(it); }
  std::size_t erase(const std::string& id) {
    iterator it = find(id);
    if (it == end()) return 0;
    entries_.erase(it);
    return 1;
  }

 private:
  std::list<value_type> entries_;
};

}  // namespace korvella::video_room
