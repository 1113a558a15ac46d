#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "shared/names/name_fields.h"

// Folders whose name holds {連番:N}, numbered when they are made: after the
// highest number already in the folder they are made in.
namespace serial_folders {

// The serial of a planned last name, when it holds one.
std::optional<name_fields::Serial> SerialOf(const std::string& planned);

// Whether the last name of a planned entry (its fields unfilled, literal
// braces marked) holds {連番:N}. Only the planned text tells: once filled, a
// name found on disk that merely reads "{連番}" is made as found.
bool LastNameHoldsSerial(const std::string& plannedEntry);

// The same for each entry; empty when none does.
std::vector<bool> LastNamesHoldingSerials(const std::vector<std::string>& plannedEntries);

// Makes the folder of `serial` in `parent`: the number after those listed
// there, and while that name is taken (by a file, or by another run side by
// side that listed the same folder) the next, so that no two runs ever take
// the same number. kCreated with the name it made in `made`; another
// refusal ends the search, since further numbers cannot help.
platform::CreationResult MakeSerial(const platform::HeldFolder& parent, const name_fields::Serial& serial,
                                    std::string& made, platform::FolderIdentity* identity = nullptr);

}  // namespace serial_folders
