#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/file_dialogs.h"

namespace platform {

// The file dialogs as Qt shows them, in Japanese through Qt's own
// translations; the name through QInputDialog; a folder through the
// desktop's file manager.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* owner) : owner_(owner) {}

  std::optional<std::string> ChooseFileToOpen(const std::string& title, const std::string& startFolder,
                                              const std::vector<FileFilter>& filters) override;
  std::optional<std::string> ChooseFileToSave(const std::string& title, const std::string& startFolder,
                                              const std::vector<FileFilter>& filters, const std::string& defaultSuffix,
                                              const std::string& proposedName = {}) override;
  std::optional<std::string> AskName(const std::string& title, const std::string& label,
                                     const std::string& initialText) override;
  bool ShowFolder(const std::string& folder) override;

 private:
  std::optional<std::string> Choose(bool save, const std::string& title, const std::string& startFolder,
                                    const std::vector<FileFilter>& filters, const std::string& defaultSuffix,
                                    const std::string& proposedName = {});
  QPointer<QWidget> owner_;
};

}  // namespace platform
