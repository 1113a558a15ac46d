#pragma once

#include <string_view>

namespace platform {

// The type of a plan, as a file in the MIME database and on the clipboard.
inline constexpr std::string_view kPlanMimeType = "application/x-branchwick-plan";

}  // namespace platform
