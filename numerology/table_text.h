#pragma once
// Reading rows of the "|"-separated numerology tables.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lancheng {

// The first count fields after the first whole-character occurrence of key: each field is the
// text up to the next "|". Fewer fields when the table ends early; none when key is absent.
std::vector<std::string_view> fields_after_key(std::string_view table, std::string_view key,
                                               std::size_t count);

// A table split once at its "|" characters, for tables read many times: fields(key, count)
// answers what fields_after_key(table, "|" + key + "|", count) answers, by a hash look-up
// instead of a search through the text. The table text must outlive it.
class KeyedTable {
  public:
    explicit KeyedTable(std::string_view table);
    std::vector<std::string_view> fields(std::string_view key, std::size_t count) const;

  private:
    std::string_view table_;
    std::vector<std::string_view> cells_;  // the texts between consecutive "|" characters
    std::unordered_map<std::string_view, std::vector<std::uint32_t>> where_;  // cell -> indices
};

}  // namespace lancheng
