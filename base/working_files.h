#pragma once
// Names of the working files built from the naming inputs. year, month, day and hour are the
// texts of the birth lists as shown (the hour may be "未知").
#include <string>
#include <string_view>

namespace lancheng {

// A file-name part that came from the user: path separators, ".." and control bytes are
// removed so the name cannot leave its folder; Chinese text is kept as it is.
std::string safe_file_name_part(std::string_view text);

// data root + surname + "真"/"假" (boy/girl) + "真"/"假" (two/three characters)
//   + year + month + day + hour + ".dat"
std::string classic_cache_path(std::string_view surname, bool male, bool two_characters,
                               std::string_view year, std::string_view month, std::string_view day,
                               std::string_view hour);

// data subdirectory + surname + month + "1"/"0" (boy/girl) + year + "0"/"1" (two/three) + day
//   + ".dat"
std::string result_store_path(std::string_view surname, bool male, bool two_characters,
                              std::string_view year, std::string_view month, std::string_view day);

// data subdirectory + "名字导出.txt"
std::string name_export_path();
// data subdirectory + surname + "_" + "男"/"女" + "_Name.txt"
std::string favourites_file_path(std::string_view surname, bool male);
// data subdirectory + "NamePf.txt"
std::string score_text_report_path();
// data subdirectory + "Birthday.txt"
std::string birthday_book_path();

}  // namespace lancheng
