#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// One row of a table that pins a program's message constants to the exact
// texts the user reads; the other tests then compare against the constants.
struct MessageCase {
  const char* name;
  const char* constant;
  std::string text;
};

inline void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

inline std::string MessageCaseName(const testing::TestParamInfo<MessageCase>& info) { return info.param.name; }
