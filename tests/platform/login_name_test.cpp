#include "platform/login_name.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets a variable for the test's length and puts it back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (before_) {
      setenv(name_, before_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> before_;
};

// The account of the real user wins over what the environment says, as
// under sudo, where USER may name someone else.
TEST(LoginName, IsTheRealUsersAccount) {
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  const ScopedVariable user("USER", "someone-else");
  const ScopedVariable logname("LOGNAME", "someone-else");
  EXPECT_EQ(platform::LoginName(), account->pw_name);
}

}  // namespace
