#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard/clipboard.h"

// What a holder is handed on its pipe: the text and the data of other types,
// framed so that every byte of each arrives as it was.
namespace platform {

struct HeldContents {
  std::string text;
  std::vector<ClipboardData> data;
};

std::string PackHeldContents(const HeldContents& contents);

// Nothing when the bytes are not what PackHeldContents writes.
std::optional<HeldContents> UnpackHeldContents(std::string_view packed);

}  // namespace platform
