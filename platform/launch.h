#pragma once
// Starting other programs: an editor for a text file, the browser for an address, the
// calculator. Programs are started from an argument list, never through a shell.
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

// The full path of program found on PATH, or empty.
std::string find_program(std::string_view program);

// Starts the first program of candidates that exists, with args after it, without waiting.
// Returns an empty text on success, else a GBK message saying what is missing.
std::string launch_first(const std::vector<std::string>& candidates,
                         const std::vector<std::string>& args);

// Each returns an empty text on success, else a GBK message for the user.
std::string open_text_file(std::string_view gbk_path);
std::string open_in_browser(std::string_view url);
std::string start_calculator();

}  // namespace lancheng
