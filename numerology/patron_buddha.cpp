/*
 * Holds the twelve zodiac rows in a fixed array whose order is the page id order, so a lookup by
 * id indexes directly while a lookup by animal scans the rows in turn.
 */
#include "numerology/patron_buddha.h"

namespace lancheng {
namespace {

constexpr PatronRow kPatrons[] = {
    {"鼠", "千手观音菩萨", 1}, {"牛", "虚空藏菩萨", 2}, {"虎", "虚空藏菩萨", 3},
    {"兔", "文殊菩萨", 4},     {"龙", "普贤菩萨", 5},   {"蛇", "普贤菩萨", 6},
    {"马", "大势至菩萨", 7},   {"羊", "大日如来", 8},   {"猴", "大日如来", 9},
    {"鸡", "不动尊菩萨", 10},  {"狗", "阿弥陀佛", 11},  {"猪", "阿弥陀佛", 12}};

}  // namespace

std::span<const PatronRow> patron_rows() {
    return kPatrons;
}

const PatronRow* patron_row_of_animal(std::string_view animal) {
    for (const PatronRow& row : kPatrons)
        if (row.animal == animal) return &row;
    return nullptr;
}

const PatronRow* patron_row_of_id(int id) {
    // Id 1 reads index 0 and id 12 reads index 11; 0, 13 or a negative id gives nullptr.
    return id >= 1 && id <= 12 ? &kPatrons[id - 1] : nullptr;
}

}  // namespace lancheng
