#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_tree.h"

// The command line that runs a program with at most `limit` processes (and
// threads) for its user. The limit counts every process of the user, and
// stops root not at all: as root the program runs as a user of its own, whom
// nothing else runs as, and who is given `home`.
std::vector<std::string> AtProcessLimit(int limit, const std::string& program, const TempTree& home);
