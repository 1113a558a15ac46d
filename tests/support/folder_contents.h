#pragma once

#include <string>
#include <vector>

// What a test reads back of a real folder.

// The whole content of a file, as bytes; empty when it cannot be read.
std::string FileContent(const std::string& path);

// Every name in a folder, links and hidden names too, sorted by bytes.
std::vector<std::string> NamesIn(const std::string& folder);
