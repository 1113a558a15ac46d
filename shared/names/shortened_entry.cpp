#include "shared/names/shortened_entry.h"

#include "shared/shared_messages.h"

namespace shortened_entry {

std::string ShortenedEntry(std::string_view entry) {
  if (entry.size() <= kWholeAtMost) return std::string(entry);
  // A byte 10xxxxxx continues a UTF-8 character: no cut goes before it.
  const auto continues = [&](std::size_t at) { return (static_cast<unsigned char>(entry[at]) & 0xC0) == 0x80; };
  std::size_t headEnd = kEndBytes;
  while (headEnd > 0 && continues(headEnd)) --headEnd;
  std::size_t tailStart = entry.size() - kEndBytes;
  while (tailStart < entry.size() && continues(tailStart)) ++tailStart;
  std::string shown;
  shown.reserve(headEnd + (entry.size() - tailStart) + sizeof(shared_message::kElided));
  shown.append(entry.substr(0, headEnd)).append(shared_message::kElided).append(entry.substr(tailStart));
  return shown;
}

}  // namespace shortened_entry
