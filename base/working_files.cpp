/*
 * Builds the paths of the working files from the naming inputs: each text a user supplied is first
 * passed through safe_file_name_part, then the parts are joined with fixed flag texts onto
 * data_root() or data_subdirectory(). The parts are joined with no separator between them.
 * safe_file_name_part first filters the text one GBK character at a time, then removes every run
 * of two or more dots.
 */
#include "base/working_files.h"

#include "base/data_directory.h"
#include "platform/gbk_text.h"

namespace lancheng {

std::string safe_file_name_part(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A two-byte character is copied whole, so its trail byte is never tested as a separator
        // or control byte.
        const std::size_t n = gbk_char_size(text, i);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (n == 2) {
            out.append(text.substr(i, 2));
        } else if (c >= 0x20 && c != 0x7F && c != '/' && c != '\\' && c != ':') {
            out.push_back(static_cast<char>(c));
        }
        // Stepping by n also skips past the bytes that were dropped, keeping i on a character
        // boundary.
        i += n;
    }
    // With the separators gone, only a name made of dots could still point upwards.
    std::string collapsed;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A run of two or more dots is dropped entirely while a single dot stays: "a..b" becomes
        // "ab", "..x" becomes "x", "a.b" is kept.
        if (out[i] == '.' && i + 1 < out.size() && out[i + 1] == '.') {
            while (i + 1 < out.size() && out[i + 1] == '.') ++i;
            continue;
        }
        collapsed.push_back(out[i]);
    }
    // A lone dot is the only one-dot name left that names a folder, so it becomes empty.
    if (collapsed == ".") collapsed.clear();
    return collapsed;
}

std::string classic_cache_path(std::string_view surname, bool male, bool two_characters,
                               std::string_view year, std::string_view month, std::string_view day,
                               std::string_view hour) {
    std::string path = data_root();
    path += safe_file_name_part(surname);
    path += male ? "真" : "假";
    path += two_characters ? "真" : "假";
    path += safe_file_name_part(year);
    path += safe_file_name_part(month);
    path += safe_file_name_part(day);
    path += safe_file_name_part(hour);
    path += ".dat";
    return path;
}

std::string result_store_path(std::string_view surname, bool male, bool two_characters,
                              std::string_view year, std::string_view month, std::string_view day) {
    std::string path = data_subdirectory();
    path += safe_file_name_part(surname);
    path += safe_file_name_part(month);
    path += male ? "1" : "0";
    path += safe_file_name_part(year);
    // Unlike the sex flag above, this flag writes "0" for true.
    path += two_characters ? "0" : "1";
    path += safe_file_name_part(day);
    path += ".dat";
    return path;
}

std::string name_export_path() {
    return data_subdirectory() + "名字导出.txt";
}

std::string favourites_file_path(std::string_view surname, bool male) {
    return data_subdirectory() + safe_file_name_part(surname) + "_" + (male ? "男" : "女") +
           "_Name.txt";
}

std::string score_text_report_path() {
    return data_subdirectory() + "NamePf.txt";
}

std::string birthday_book_path() {
    return data_subdirectory() + "Birthday.txt";
}

}  // namespace lancheng
