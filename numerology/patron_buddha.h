#pragma once
// The patron Buddha (本命佛) of each zodiac animal, a folk custom the report mentions. The
// twelve animals share eight patrons; the vendor page of an animal is numbered 1 (鼠) to 12 (猪).
#include <span>
#include <string_view>

namespace lancheng {

struct PatronRow {
    std::string_view animal;  // "鼠"
    std::string_view patron;  // "千手观音菩萨"
    int id;                   // 1 for 鼠 ... 12 for 猪
};

// The twelve rows in zodiac order, 鼠 first.
std::span<const PatronRow> patron_rows();
// The row of an animal or of a page id; nullptr for anything else.
const PatronRow* patron_row_of_animal(std::string_view animal);
const PatronRow* patron_row_of_id(int id);

}  // namespace lancheng
