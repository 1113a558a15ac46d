#include "shared/making/serial_folders.h"

#include <limits>
#include <vector>

#include "platform/path_syntax.h"

namespace serial_folders {

std::optional<name_fields::Serial> SerialOf(const std::string& planned) {
  // Most names hold no brace at all: no field to look for.
  if (planned.find('{') == std::string::npos) return std::nullopt;
  return name_fields::FindSerial(planned);
}

bool LastNameHoldsSerial(const std::string& plannedEntry) {
  if (plannedEntry.find('{') == std::string::npos) return false;
  const std::size_t separator = plannedEntry.rfind(platform::kSeparator);
  const std::string last = separator == std::string::npos ? plannedEntry : plannedEntry.substr(separator + 1);
  return SerialOf(last).has_value();
}

std::vector<bool> LastNamesHoldingSerials(const std::vector<std::string>& plannedEntries) {
  std::vector<bool> holding;
  for (std::size_t i = 0; i < plannedEntries.size(); ++i) {
    if (!LastNameHoldsSerial(plannedEntries[i])) continue;
    holding.resize(plannedEntries.size());
    holding[i] = true;
  }
  return holding;
}

platform::CreationResult MakeSerial(const platform::HeldFolder& parent, const name_fields::Serial& serial,
                                    std::string& made, platform::FolderIdentity* identity) {
  if (parent.Result().code != platform::creation_code::kCreated) return parent.Result();
  // Listed through an opening of its own: workers may list one parent at once.
  const std::optional<platform::FolderListing> listing = parent.ListingApart();
  std::uint64_t number = name_fields::NextSerial(serial, listing ? listing->subfolders : std::vector<std::string>());
  for (;; ++number) {
    made = name_fields::SerialName(serial, number);
    const platform::CreationResult result = parent.MakeBelow(made, identity);
    if (result.code != platform::creation_code::kAlreadyExists || number == std::numeric_limits<std::uint64_t>::max())
      return result;
  }
}

}  // namespace serial_folders
