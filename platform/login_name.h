#pragma once

#include <string>

namespace platform {

// The user's login name: the account of the real user id, else $USER, else
// $LOGNAME; empty when none says.
std::string LoginName();

}  // namespace platform
