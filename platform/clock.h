#pragma once

#include <chrono>

namespace platform {

// The local calendar day now.
std::chrono::year_month_day Today();

}  // namespace platform
