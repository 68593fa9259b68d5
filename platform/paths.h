#pragma once
// Where the program keeps its files on this platform. All values are program paths (GB18030,
// see platform/file_io.h); directory values end in "/".
//
//   primary data root       $XDG_DATA_HOME/Qerlin/     (default ~/.local/share/Qerlin/)
//   fallback data root      <temp>/Qerlin-XXXXXX/ (a private folder made per run, see
//                           base/data_directory.h)
//   fallback settings file  $XDG_CONFIG_HOME/Vorbel.txt (default ~/.config/Vorbel.txt)
#include <string>

namespace lancheng {

std::string home_directory();
std::string primary_data_root();
std::string fallback_settings_file();
std::string temp_directory();

}  // namespace lancheng
