#include "platform/launch.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

TEST(Launch, MissingProgramsGiveAClearMessage) {
    const std::string message = launch_first({"no-such-editor-1", "no-such-editor-2"}, {"x"});
    EXPECT_NE(message.find("no-such-editor-1"), std::string::npos) << test::u(message);
    EXPECT_NE(message.find("no-such-editor-2"), std::string::npos);
    EXPECT_EQ(find_program("no-such-editor-1"), "");
}

TEST(Launch, ArgumentsReachTheProgramUnchangedWithoutAShell) {
    // A path with blanks, quotes and a shell metacharacter must arrive as one argument.
    const auto dir = test::fresh_directory("launch");
    const std::string target = gbk_path(dir) + "/名字 'a;b' $(x).txt";
    const std::string script = gbk_path(dir) + "/fake-editor";
    // The editor writes beside the file and renames, so the test never reads a half-written answer.
    ASSERT_TRUE(write_file(
        script, "#!/bin/sh\nprintf '%s' \"$1\" > \"$1.part\" && mv \"$1.part\" \"$1.seen\"\n"));
    std::filesystem::permissions(native_path(script), std::filesystem::perms::owner_all);

    setenv("LANCHENG_EDITOR", native_path(script).c_str(), 1);
    EXPECT_EQ(open_text_file(target), "");
    unsetenv("LANCHENG_EDITOR");

    std::string seen;
    for (int i = 0; i < 200 && !read_file(target + ".seen", seen); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(seen, to_utf8(target));
}

}  // namespace
}  // namespace lancheng
