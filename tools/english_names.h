#pragma once
// English names: the query keys from the Chinese given name's sound, the service's answer read
// into rows, the page that shows them, and the shipped name table the local service answers
// from.
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

struct InitialKeys {
    std::string key1, key2;
    bool operator==(const InitialKeys&) const = default;
};

// Keys of a first letter by the initial-key table ("x" -> "sh", "x"; others L, L).
InitialKeys keys_of_initial(std::string_view letter);
// Keys of a given name (blanks removed): the first letter of the first reading of its first
// character for a name of one or two characters; empty keys otherwise.
InitialKeys initial_keys(std::string_view given);

// The gender key "xb": the last checked of 男性化, 女性化, 中性化 wins; "男" when none is.
std::string gender_key(bool male, bool female, bool neutral);

inline constexpr std::string_view kEnglishNamePath = "/ename/search123.asp";
inline constexpr std::string_view kEnglishHowToPath = "/ename/help.htm";
// The request path with its query (values percent-encoded).
std::string english_query_path(const InitialKeys& keys, std::string_view gender);

struct EnglishNameRow {
    std::string name, chinese, info;
    bool operator==(const EnglishNameRow&) const = default;
};

// The rows of a service answer: "<br>" read as "/", lines of at least six fields, names whose
// length in bytes lies in [min_length, max_length].
std::vector<EnglishNameRow> parse_english_answer(std::string_view answer, int min_length,
                                                 int max_length);

// The page "ename.htm" (GB2312) with one block per row.
std::string english_name_page(const std::vector<EnglishNameRow>& rows);
// The page's background image.
std::string_view english_page_background();

inline constexpr std::string_view kEnglishPageName = "ename.htm";
inline constexpr std::string_view kEnglishBackgroundName = "backpic2.gif";
inline constexpr std::string_view kEnglishEmptyGivenMessage =
    "请输入宝宝的中文名，以便根据读音生成对应的英文名！如果还没有取好中文名，"
    "可以取好后再使用取英文名功能。";
inline constexpr std::string_view kEnglishNoServerMessage = "连接服务器失败，请检查您的网络！";
// The caption after a query.
std::string english_result_caption(std::string_view given);

// The length list items "3" ... "20"; an item index maps to index + 3.
inline constexpr int kEnglishShortest = 3;
inline constexpr int kEnglishLongest = 20;

// One shipped English given name.
struct EnglishName {
    std::string name, sex, chinese, origin, meaning, famous;  // sex: 男, 女 or 中性
};
const std::vector<EnglishName>& english_names();

// The local service's answer to key1, key2 and xb: the names of that sex (every sex for an
// unknown xb) whose spelling, or whose transliteration's first syllable, begins with a
// non-empty key; one line "name/chinese/sex/origin/famous/寓意：meaning" each, CR LF ended.
// A query without a match answers one line of fewer than six fields.
std::string english_service_answer(std::string_view key1, std::string_view key2,
                                   std::string_view xb);

// The how-to page of the English-name window.
std::string english_how_to_page();

}  // namespace lancheng
