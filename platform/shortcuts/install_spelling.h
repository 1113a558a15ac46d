#pragma once

#include <string_view>

// How the install files and shortcuts are spelled here. Programs carry no
// extension, and a shortcut is a symbolic link named after its link name.
namespace platform {

inline constexpr std::string_view kProgramSuffix = "";
inline constexpr std::string_view kShortcutSuffix = "";
inline constexpr std::string_view kShortcutLibraryFile = "Vb5stkit.so";

// The main program takes one folder; the others take a selection.
inline constexpr std::string_view kMainProgramName = "Branchwick";

// The last part of a folder argument that stands for the Send To folder.
inline constexpr std::string_view kSendToFolderName = "SendTo";

// The Send To entry beside the three that opens Create's template window:
// Create asks its environment for the window, so the entry carries a setting.
inline constexpr std::string_view kTemplateLinkName = "フォルダ構成テンプレート";
inline constexpr std::string_view kTemplateWindowSetting = "BRANCHWICK_TEMPLATE_WINDOW=1";

}  // namespace platform
