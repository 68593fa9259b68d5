#!/usr/bin/env python3
"""Writes data/tools/nicknames.txt: the nicknames the nickname window offers.

The list holds three kinds that families use at home (doubled characters such as 贝贝, 小 + a
character such as 小雪, a character + 儿 such as 月儿) and a few "阿" names. The characters come
from the generation pools (data/generation/parameters.txt, characters parents give in names)
and from the hand-written lists below; every character must have a Kangxi stroke count and a
reading in our character tables, or the script stops. The list is sorted by its GBK bytes.

    python3 datagen/tools/make_nicknames.py
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]

# "阿" names kept as they are.
A_NAMES = "阿峰 阿慧 阿静 阿美".split()

# Doubled nicknames beside the doubled pool characters: the sounds small children are called by.
DOUBLED_EXTRA = ("豆果糖球宝贝乐毛团圆妞娃丫朵多点丁当冬咚东甜蜜朵苗牛虎兔熊鹿猫丸芽蕾乐跳笑闹"
                 "萌呆胖壮铛叮丹依依贝彬斌亮晶星辰皮蛋奇琪琦婷霏菲飞翔翔洋扬阳羊乐悦月越"
                 "园媛源缘元嘟哆咪喵啾球舟周粥奔楠男南囡娜妮倪尼霓宁柠凝诺糯欧鸥哈嘻咕噜啦粒米"
                 "麦谷桔橙柿栗饺包蛋旦淘跑仔崽皓轩涵嘉铭鑫睿浩宸晟瀚墨夏洲唐宋舜尧豫琉璃瑛"
                 "萝莞彪承楷骞容影绿黎蔚茹萦湘格庭帆川钟韬颂昭卿")
# Pool characters that do not make a good doubled nickname (a kinship word, a fixed phrase with
# a poor sense, an awkward sound).
# Pool characters of a written, formal or rare air: parents seldom call a child by them,
# doubled or after 小.
LITERARY = set("克伦仁义良贵福发利富顺全国胜学才武新清信达先敬功善厚庆友裕哲江超宏梁栋维启"
               "行时泰盛雄士建家树渊湛霆濡烁炜炳焱熠曜晔暄珩琮玺珏瑭璋骥骐鸾峥嵘岱峦嵩巍屹"
               "铮钊铠铎钦镇鉴铄坤墨宽寅勋劲励勃勤章晋晏普智曙朔望朝杉桦檀斐正毓沅泊泳洪涌"
               "渝滔炬烽焰燃秉程纪纬谊贤跃迈遥钟钢霄韬颂娥芬环娣璧婵眉卿融昭育滢馥霭姬影荔"
               "枝梵骅玛容韦苇阅绿衿裳聆瑟约湘蓁萦蔚茹荟萃葭黎笛箐篱纤绢绫缇缦缨翌谣贻邈钗"
               "阑韶颐飒帼庭徽憬格楣榆槐洳涓淇湄潼瑛琉璃甄磬稚纨纱羲胭脂卉堇帘延汝澍熹牡玟"
               "玳矜竺绚缃翘耘聿葳蕴薏豫赫集骊汀渺滟瀛沣蘅芫苡茱萸荃荻蒹芩萋葆芍瑁璀玑霁词"
               "绘绯娓俐侬恭莞岑蕤谧樨楹庄雍捷瑚萝宓纭嫒岫洵俪莘韫蔼彪承绍民政亨钧策宸晟骞"
               "楷尧舜禹汉唐宋夏洲")
# Doubled, these make a kinship word or a phrase with a poor sense.
DOUBLED_SKIP = set("伯叔姑姨哥姐弟妹刚平兮唯尔之然惟怀恋柔羡育致策基宗宪德政")

# 小 + a character beside 小 + a pool character: animals, food and things children are likened to.
XIAO_EXTRA = ("米豆宝虎龙兔熊鹿鱼白胖黑石头牛马羊猴鸡狗猪鸭燕雀鹰鹏凤蝶蜂桃梨枣杏橙柚"
              "苹葡瓜糖果栗麦禾穗苗芽草树竹松叶花莲荷菊梅兰桂菲丫妞娃囡丁点豆毛团球乐欢喜"
              "笑甜蜜糖酥饼圆方正直勇刚强壮虎豹狮象鲸鲤鹤鸥鹃鹂燕雁星月阳光晨曦露霜雨雪"
              "云风雷电虹波浪溪泉川江河海湖山峰岩石玉珠贝宝钰琦琪晶亮明辉冬春夏秋二三五"
              "六七九十丸文佳博皮糯粽饺包橘柿芒椰茶蚕萤")
XIAO_SKIP = set("姬娣惟兮尔之然致策伯叔姑姨")

# Character + 儿: the 儿-names of stories and songs, written by hand.
ER_NAMES = ("月 花 朵 苗 莲 燕 雁 蝶 玲 琳 翠 香 梅 兰 菊 荷 杏 桃 梨 雪 霜 露 云 霞 虹 星 珠 玉 "
            "宝 贝 妞 囡 娃 丫 豆 果 糖 蜜 甜 乐 笑 欢 喜 福 春 秋 夏 冬 芽 叶 草 蕊 苹 萍 柳 "
            "杨 枫 竹 松 虎 龙 凤 鹤 鹂 莺 鹊 鸽 鱼 鹿 兔 羊 蚕 铃 琴 笛 箫 歌 诗 画 墨 砚 "
            "宁 静 安 婉 柔 娇 丽 美 秀 慧 灵 巧 敏 聪 思 念 梦 悦 怡 欣 馨 芳 芬 菲 茜 芸 "
            "芷 若 萱 薇 蓉 瑶 琪 晴 晶 彤 婷 姝 妍 媛 雯 韵 音 语 言 心 意 情 真 纯 洁 "
            "青 碧 蓝 红 紫 圆 满 团 绒 蕾 苓 茉 芊 芙 "
            "蓓 萌 茵 柔 宛 恬").split()

# Lines of the exclusion text (kept here so the script can show which nicknames it removes).
EXCLUSIONS = ["* 小二横", "* 小丑鱼", "* 小楚怡", "* 小米书", "* 小周浩", "* 小周函", "* 小博乐",
              "* 小神风", "* 小角楼", "* 小文华", "* 小茱婷", "* 小冯姐", "* 小茱葶", "* 小建林",
              "* 小建权", "* 小建佳", "* 小昭维", "* 小佳宝", "* 小眯羹", "* 小陈玄", "* 小小侠",
              "小秘", "小老鼠", "小孩", "去儿", "中儿", "上上", "小沈"]


def pool_characters():
    fields = (ROOT / "data/generation/parameters.txt").read_text(encoding="utf-8").split("/")
    boys, girls = fields[3].split("{|}")
    seen = []
    for c in (boys + girls).split("\\"):
        if c and c not in seen:
            seen.append(c)
    return seen


def known_characters():
    kangxi = set()
    text = (ROOT / "data/chars/kangxi_gb.txt").read_text(encoding="utf-8")
    for i, c in enumerate(text):
        if ord(c) > 0x2E80 and i + 1 < len(text):
            kangxi.add(c)
    readings = set()
    for line in (ROOT / "data/chars/platform_readings.txt").read_text(encoding="utf-8").splitlines():
        if line.strip():
            readings.add(line.split()[0])
    return kangxi & readings


def main():
    known = known_characters()
    pool = pool_characters()
    doubled, xiao, er = [], [], []
    everyday = [c for c in pool if c not in LITERARY]
    for c in everyday + list(DOUBLED_EXTRA):
        if c not in DOUBLED_SKIP and c != "小" and c + c not in doubled:
            doubled.append(c + c)
    doubled.append("小小")
    for c in everyday + list(XIAO_EXTRA):
        if c not in XIAO_SKIP and c != "小" and "小" + c not in xiao:
            xiao.append("小" + c)
    xiao.append("小二")
    for c in ER_NAMES:
        if c + "儿" not in er:
            er.append(c + "儿")
    names = sorted(set(A_NAMES + doubled + xiao + er), key=lambda s: s.encode("gbk"))
    bad = sorted({c for n in names for c in n if c not in known})
    if bad:
        sys.exit("characters without strokes or reading: " + "".join(bad))
    out = ROOT / "data/tools/nicknames.txt"
    out.write_text("".join(n + "\n" for n in names), encoding="utf-8")
    (ROOT / "data/tools/nickname_exclusions.txt").write_text(
        "".join(line + "\n" for line in EXCLUSIONS), encoding="utf-8")
    is_doubled = sum(1 for n in names if len(n) == 2 and n[0] == n[1])
    print(f"{len(names)} nicknames: {is_doubled} doubled, "
          f"{sum(n.startswith('小') for n in names)} with 小, "
          f"{sum(n.endswith('儿') for n in names)} with 儿; first {' '.join(names[:7])}")


if __name__ == "__main__":
    main()
