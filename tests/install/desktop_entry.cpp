/*
 * Takes desktop entries apart for the tests and asks the system's validator about them. A raw
 * value found by DesktopValue can go straight to ExpandExec, which undoes the string escapes first
 * and then handles quotes and field codes in a single pass. ValidatorErrors stands apart and works
 * on a file through a shell. The functions share no state.
 */
#include "tests/install/desktop_entry.h"

#include <cstdio>
#include <sstream>

std::optional<std::string> DesktopValue(const std::string& text, const std::string& group, const std::string& key) {
  std::istringstream lines(text);
  std::string line;
  bool inGroup = false;
  while (std::getline(lines, line)) {
    if (line.starts_with('[')) {
      // Each header line decides anew, so a key of the same name in another group is passed over.
      inGroup = line == "[" + group + "]";
    } else if (inGroup && line.starts_with(key + "=")) {
      // The first match wins. The "=" must follow the key directly, so asking for "Name" does not
      // find "Name[ja]=".
      return line.substr(key.size() + 1);
    }
  }
  return std::nullopt;
}

namespace {

std::string unescapedString(const std::string& value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  return text;
}

}  // namespace

// With the file "/x/a b", the value "/p q/Copy" %F, quotes included, gives two arguments: /p
// q/Copy and /x/a b.
std::vector<std::string> ExpandExec(const std::string& value, const std::vector<std::string>& files) {
  const std::string line = unescapedString(value);
  std::vector<std::string> argv;
  std::string current;
  // Tells an empty quoted argument, which counts, from no argument at all, as between two spaces.
  bool started = false;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        // A closing quote does not end the argument; only a space or the end of the line does.
        quoted = false;
      } else if (c == '\\' && i + 1 < line.size()) {
        current += line[++i];
      } else if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') {
        current += line[++i];
      } else {
        current += c;
      }
    } else if (c == '"') {
      quoted = started = true;
    } else if (c == ' ') {
      if (started) argv.push_back(current);
      current.clear();
      started = false;
    } else if (c == '%' && i + 1 < line.size()) {
      const char code = line[++i];
      if (code == '%') {
        current += '%';
        started = true;
      } else if (code == 'f' && !files.empty()) {
        argv.push_back(files.front());
      } else if (code == 'F') {
        // Each file becomes an argument of its own and is not scanned again, so spaces or "%" in
        // its name survive.
        argv.insert(argv.end(), files.begin(), files.end());
      }
    } else {
      current += c;
      started = true;
    }
  }
  if (started) argv.push_back(current);
  return argv;
}

std::vector<std::string> ValidatorErrors(const std::string& path) {
  std::vector<std::string> errors;
  // Tests narrow PATH to their fake file managers; the validator is the system's.
  const std::string command = "PATH=/usr/local/bin:/usr/bin:/bin desktop-file-validate --no-hints '" + path + "' 2>&1";
  if (FILE* reader = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, reader) != nullptr) {
      std::string line(buffer);
      if (line.ends_with('\n')) line.pop_back();
      // The path itself is left off, so expected complaints read alike anywhere.
      if (line.starts_with(path + ": ")) line = line.substr(path.size() + 2);
      errors.push_back(line);
    }
    const int status = ::pclose(reader);
    // A failure without output still gives one entry, so an empty result means the validator
    // passed.
    if (status != 0 && errors.empty()) errors.push_back("desktop-file-validate failed");
  } else {
    // Reached when popen itself fails. A validator that is not installed shows up above instead,
    // as the shell's own message read through 2>&1.
    errors.push_back("desktop-file-validate could not be started");
  }
  return errors;
}
