#include "favourites/print_page.h"

#include "base/data_directory.h"
#include "favourites/name_attributes.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {

std::string print_page_html(std::string_view names_text) {
    const std::string page_template =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
        "<title>名字列表</title></head><body><p><font size=\"2\">名字列表</font></p></body></html>"
        "\r\n";
    return gbk_replace_all(page_template, "名字列表", html_escaped(names_text));
}

std::string print_page_path() {
    return data_root() + std::string(kPrintPageFile);
}

bool write_print_page(std::string_view names_text) {
    make_directories(data_root());
    return write_file(print_page_path(), print_page_html(names_text));
}

}  // namespace lancheng
