#pragma once

#include <string>
#include <vector>

#include "platform/shortcuts/install_record.h"

// What the record of an install says the shortcut library made for it. A
// line is only a claim: each item goes only where Setup puts such items and
// only while it is still what Setup made there.
namespace recorded_items {

// The links and entries first, then the icon and the MIME package once no
// application entry of ours uses them, then the entries' MIME cache brought
// up to date (gone when Setup made it and it names no type), then the
// folders that were made for them, deepest first and only when empty. False
// when a deletion failed; what was deleted before stays deleted.
bool RemoveRecordedShortcuts(const std::vector<platform::RecordLine>& lines, const std::string& installFolder);

}  // namespace recorded_items
