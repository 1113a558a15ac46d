#pragma once

#include <optional>
#include <string>
#include <string_view>

// A Send To entry that must start its program with a setting in the
// environment. A link cannot carry one, so in a scripts folder it is a small
// shell script that sets it and execs the program with the file manager's
// arguments; its environment and current folder go through untouched.
namespace platform {

// One NAME=VALUE whose name is a shell variable's and whose value needs no
// quoting, neither in a shell script nor in a desktop entry's Exec.
bool IsPlainSetting(std::string_view setting);

// The script for target (absolute, without a line break) and setting.
std::string LaunchScriptText(const std::string& target, std::string_view setting);

struct LaunchScript {
  std::string target;
  std::string setting;
};

// What the script at path starts: only for a regular file that holds
// exactly a text LaunchScriptText writes.
std::optional<LaunchScript> ReadLaunchScript(const std::string& path);

// The name a desktop entry goes by when it carries setting: "-" and the
// setting's variable in lower case with "-" for "_", its "BRANCHWICK_" left
// off. Empty for no setting.
std::string SettingEntrySuffix(std::string_view setting);

}  // namespace platform
