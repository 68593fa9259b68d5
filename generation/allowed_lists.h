#pragma once
// The allowed-number and three-talent lists of the high-score run. A list is a text of keys,
// each followed by ","; a key is a member when "," + list + "," contains "," + key + ",".
// The sets below answer the same question in constant time for the run's inner loop.
#include <bitset>
#include <string>
#include <string_view>

namespace lancheng {

// The 26 auspicious three-talent combinations, the complete set of all 125, and the numbers
// 1 to 81 in ascending order (shipped lists).
std::string_view auspicious_talents_list();
std::string_view all_talents_list();
std::string_view all_numbers_list();

// Text membership as the lists define it.
bool list_contains(std::string_view list, std::string_view key);

// Index of an element text in 金, 木, 水, 火, 土 order; -1 for anything else ("未" included).
int element_index(std::string_view element);
// 25 × heaven + 5 × person + earth for a three-element text; -1 when it is not one.
int talent_index(std::string_view talents);

class NumberSet {
  public:
    NumberSet() = default;
    explicit NumberSet(std::string_view list);
    bool contains(int number) const { return number >= 0 && number < kSize && bits_[number]; }

  private:
    static constexpr int kSize = 1024;
    std::bitset<kSize> bits_;
};

class TalentSet {
  public:
    TalentSet() = default;
    explicit TalentSet(std::string_view list);
    bool contains(int index) const { return index >= 0 && index < 125 && bits_[index]; }
    int size() const { return static_cast<int>(bits_.count()); }

  private:
    std::bitset<125> bits_;
};

}  // namespace lancheng
