#include "widgets/font_setup.h"

#include <fontconfig/fontconfig.h>
#include <stdlib.h>

#include <cstring>
#include <initializer_list>

namespace lancheng {

namespace {

// The language fontconfig would take, in its own order: FC_LANG, else the locale's.
bool language_chosen() {
    if (const char* lang = getenv("FC_LANG"); lang && *lang) return true;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = getenv(name);
        if (value && *value) return std::strncmp(value, "zh", 2) == 0;
    }
    return false;
}

}  // namespace

FontSetup::FontSetup() {
    if (!language_chosen()) {
        // fontconfig reads its languages once, at their first use, and keeps them: read them
        // here with ours in the environment, which then goes back as it was, so the programs
        // this one opens keep the user's.
        setenv("FC_LANG", "zh-cn", 1);
        FcStrSetDestroy(FcGetDefaultLangs());
        unsetenv("FC_LANG");
    }
    reader_ = std::thread([] { FcInit(); });
}

FontSetup::~FontSetup() {
    wait();
}

void FontSetup::wait() {
    if (reader_.joinable()) reader_.join();
}

}  // namespace lancheng
