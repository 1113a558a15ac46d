#pragma once

#include <string>
#include <vector>

#include "tests/install/desktop_entry.h"

// ExpandExec as a file manager starts an entry on local folders: for %u and
// %U, GLib and KIO too hand a local file as its path, as for %f and %F.
inline std::vector<std::string> ExpandExecOnLocalFiles(const std::string& value,
                                                       const std::vector<std::string>& files) {
  std::string asFiles;
  for (std::size_t i = 0; i < value.size(); ++i) {
    asFiles += value[i];
    if (value[i] != '%' || i + 1 == value.size()) continue;
    const char code = value[++i];
    asFiles += code == 'U' ? 'F' : code == 'u' ? 'f' : code;
  }
  return ExpandExec(asFiles, files);
}
