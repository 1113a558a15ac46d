#pragma once

#include <optional>
#include <string>
#include <string_view>

// Values of any bytes kept one to a line in our own small text files (the
// settings, the remembered answers): the bytes that would break a line, the
// escape "%" itself and the file's own separators are written as "%" and two
// upper-case hex digits.
namespace platform {

void AppendLineEscaped(std::string& text, std::string_view value, std::string_view separators = {});

// The value written; nothing when an escape is cut short or not hex.
std::optional<std::string> LineUnescaped(std::string_view text);

}  // namespace platform
