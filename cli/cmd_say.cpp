// lancheng-cli say NAME [--surname S] [--out FILE.wav]: reads a full name aloud in Mandarin, each
// character in the reading the check-up uses, or writes the speech as a WAV file.
#include <string>

#include "chars/char_lookup.h"
#include "checkup/name_checkup.h"
#include "checkup/name_speech.h"
#include "cli/cli_context.h"
#include "platform/file_io.h"
#include "platform/speech.h"

namespace lancheng::cli {

void register_say_command(CLI::App& app, CliContext& ctx) {
    auto* cmd = app.add_subcommand(
        "say", "Read a full name aloud in Mandarin with its tones (or write it as a WAV file)");
    static std::string name, surname, out;
    cmd->add_option("NAME", name, "Full name, surname first")->required();
    cmd->add_option("--surname", surname, "The surname, when the name should not be split");
    cmd->add_option("--out", out, "Write the speech to this WAV file instead of playing it")
        ->type_name("FILE.wav");
    cmd->callback([&ctx] {
        const std::string full = to_gbk(name);
        if (const std::string problem = checkup_name_problem(full); !problem.empty()) {
            ctx.fail(problem, 2);
            return;
        }
        const std::string syllables = name_speech_syllables(full, to_gbk(surname));
        if (syllables.empty()) {
            ctx.fail("这个名字里有查不到读音的字：" + full, 2);
            return;
        }
        // The syllables as the user reads them, tone-marked.
        std::string marked = syllables;
        for (char& c : marked)
            if (c == ' ') c = ',';
        marked = mark_tones(marked);
        for (char& c : marked)
            if (c == ',') c = ' ';
        ctx.println(full + " " + marked);
        if (out.empty()) {
            if (const std::string problem = speak_pinyin(syllables); !problem.empty())
                ctx.fail(problem);
            return;
        }
        const Speech speech = synthesize_pinyin(syllables);
        if (!speech.error.empty()) {
            ctx.fail(speech.error);
            return;
        }
        const std::string path = utf8_to_path(out);
        if (const std::string why = write_file_reason(path, wav_bytes(speech)); !why.empty())
            ctx.fail("无法写入文件：" + path + "（" + why + "）");
    });
}

}  // namespace lancheng::cli
