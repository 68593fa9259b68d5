#include "birth/nayin.h"

#include <vector>

#include "platform/gbk_text.h"

namespace lancheng {

const std::string_view kNayinTable =
    "甲子乙丑海中金，丙寅丁卯炉中火，\n"
    "戊辰己巳大林木，庚午辛未路旁土，\n"
    "壬申癸酉剑锋金，甲戌乙亥山头火，\n"
    "丙子丁丑涧下水，戊寅己卯城头土，\n"
    "庚辰辛巳白腊金，壬午癸未杨柳木，\n"
    "甲申乙酉泉中水，丙戌丁亥屋上土，\n"
    "戊子己丑霹雳火，庚寅辛卯松柏木，\n"
    "壬辰癸巳长流水，甲午乙未沙中金，\n"
    "丙申丁酉山下火，戊戌己亥平地木，\n"
    "庚子辛丑壁上土，壬寅癸卯金箔金，\n"
    "甲辰乙巳复灯火，丙午丁未天河水，\n"
    "戊申己酉太驿土，庚戌辛亥钗训金，\n"
    "壬子癸丑桑怀木，甲寅乙卯大溪水，\n"
    "丙辰丁巳沙中土，戊午己未天上火，\n"
    "庚申辛酉石榴木，壬戌癸亥大海水";

namespace {

// The entries of the table, in order, parsed once.
const std::vector<Nayin>& nayin_entries() {
    static const std::vector<Nayin> entries = [] {
        std::vector<Nayin> list;
        for (const std::string& line : gbk_split(kNayinTable, "\n"))
            for (const std::string& item : gbk_split(line, "，"))
                if (item.size() == 14) list.push_back({item, item.substr(8), item.substr(12)});
        return list;
    }();
    return entries;
}

}  // namespace

Nayin nayin_of(std::string_view pillar) {
    // Each entry is seven two-byte characters; a pillar is its first or its second pair.
    if (pillar.size() != 4 || gbk_char_count(pillar) != 2) return {};
    for (const Nayin& n : nayin_entries()) {
        const std::string_view entry(n.entry);
        if (entry.substr(0, 4) == pillar || entry.substr(4, 4) == pillar) return n;
    }
    return {};
}

}  // namespace lancheng
