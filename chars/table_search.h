#pragma once
// The character searches over table texts, in two forms: the plain text searches that define the
// answers (whole characters, first occurrence), and indexes built once from the same texts that
// answer in constant time. The indexes must give the same answer as the text search for every
// character; the tests hold them to that.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lancheng {

// True when ch is exactly one two-byte GBK character.
inline bool is_double_byte_char(std::string_view ch) {
    return ch.size() == 2 && static_cast<unsigned char>(ch[0]) >= 0x81 &&
           static_cast<unsigned char>(ch[0]) <= 0xFE;
}
inline std::uint16_t char_code(std::string_view ch) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(ch[0]) << 8) |
                                      static_cast<unsigned char>(ch[1]));
}

// The Kangxi sources in the order they are asked.
struct KangxiSources {
    std::string_view same_form;    // "√健|11|..."
    std::string_view traditional;  // "√轩|軒|10|..."; only the first field is a key
    std::string_view gb;           // five-byte units "啊16 "
    std::string_view sections;     // the element table without labels
};

// Text searches. Each returns nullopt when its table does not know the character.
std::optional<int> kangxi_in_corrections(std::string_view list, std::string_view ch);  // "柏-9/..."
std::optional<int> kangxi_in_same_form(std::string_view table, std::string_view ch);
std::optional<int> kangxi_in_traditional(std::string_view table, std::string_view ch);
std::optional<int> kangxi_in_gb(std::string_view table, std::string_view ch);
std::optional<int> kangxi_in_sections(std::string_view table, std::string_view ch);
// The four tables in order, 0 when none knows the character (corrections are the caller's).
int kangxi_by_search(const KangxiSources& sources, std::string_view ch);

// The element label of the group in which ch first occurs: the element character that occurs
// last before ch's first occurrence; "未" when ch is absent or nothing precedes it. The five
// element characters answer themselves.
std::string element_by_search(std::string_view table, std::string_view ch);

// The syllables of every reading line that holds ch, joined by ","; nullopt when the table does
// not hold ch at all.
std::optional<std::string> pinyin_syllables_by_search(std::string_view table, std::string_view ch);

// Constant-time forms of the searches above, built from the same texts.
class KangxiIndex {
  public:
    explicit KangxiIndex(const KangxiSources& sources);
    // Same answer as kangxi_by_search.
    int find(std::string_view ch) const {
        if (!is_double_byte_char(ch)) return 0;
        const std::int16_t v = counts_[char_code(ch)];
        return v < 0 ? 0 : v;
    }

  private:
    std::unique_ptr<std::int16_t[]> counts_;  // 65,536 entries, -1 where no table knows the code
};

class CorrectionIndex {
  public:
    explicit CorrectionIndex(std::string_view list);
    bool empty() const { return entries_.empty(); }
    std::optional<int> find(std::string_view ch) const;

  private:
    std::vector<std::pair<std::uint16_t, int>> entries_;  // sorted by code, first entry of each
};

class ElementIndex {
  public:
    explicit ElementIndex(std::string_view table);
    // Same answer as element_by_search.
    std::string_view find(std::string_view ch) const;

  private:
    std::unique_ptr<std::uint8_t[]> elements_;  // 0 absent, 1..5 金木水火土, 6 未
};

class PinyinIndex {
  public:
    explicit PinyinIndex(std::string_view table);
    // The tone-marked readings of a character the table holds; nullptr when it does not.
    const std::string* find(std::string_view ch) const;

  private:
    std::unique_ptr<std::int32_t[]> slot_;  // -1 absent, else index into readings_
    std::vector<std::string> readings_;
};

}  // namespace lancheng
