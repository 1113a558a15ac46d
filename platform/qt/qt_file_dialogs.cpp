#include "platform/qt/qt_file_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QUrl>

#include "platform/qt/form_layout.h"
#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_text.h"

namespace platform {
namespace {

QStringList NameFilters(const std::vector<FileFilter>& filters) {
  QStringList names;
  for (const FileFilter& filter : filters) {
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) patterns << ToDisplay(pattern);
    names << ToDisplay(filter.caption) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return names;
}

}  // namespace

std::optional<std::string> QtFileDialogs::Choose(bool save, const std::string& title, const std::string& startFolder,
                                                 const std::vector<FileFilter>& filters,
                                                 const std::string& defaultSuffix, const std::string& proposedName) {
  QFileDialog dialog(owner_, ToDisplay(title), startFolder.empty() ? QDir::homePath() : ToDisplay(startFolder));
  dialog.setObjectName(save ? QStringLiteral("savePlanDialog") : QStringLiteral("openPlanDialog"));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setNameFilters(NameFilters(filters));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The caller asks about replacing in its own words.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!defaultSuffix.empty()) dialog.setDefaultSuffix(ToDisplay(defaultSuffix));
  if (!proposedName.empty()) dialog.selectFile(ToDisplay(proposedName));
  NameFileDialogLists(dialog);
  form_layout::PrepareQtDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FromDisplay(dialog.selectedFiles().front());
}

std::optional<std::string> QtFileDialogs::ChooseFileToOpen(const std::string& title, const std::string& startFolder,
                                                           const std::vector<FileFilter>& filters) {
  return Choose(false, title, startFolder, filters, {});
}

std::optional<std::string> QtFileDialogs::ChooseFileToSave(const std::string& title, const std::string& startFolder,
                                                           const std::vector<FileFilter>& filters,
                                                           const std::string& defaultSuffix,
                                                           const std::string& proposedName) {
  return Choose(true, title, startFolder, filters, defaultSuffix, proposedName);
}

std::optional<std::string> QtFileDialogs::AskName(const std::string& title, const std::string& label,
                                                  const std::string& initialText) {
  QInputDialog dialog(owner_);
  dialog.setObjectName(QStringLiteral("nameDialog"));
  dialog.setWindowTitle(ToDisplay(title));
  dialog.setLabelText(ToDisplay(label));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextValue(ToDisplay(initialText));
  dialog.setWindowModality(Qt::ApplicationModal);
  form_layout::PrepareQtDialog(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FromDisplay(dialog.textValue());
}

bool QtFileDialogs::ShowFolder(const std::string& folder) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(ToDisplay(folder)));
}

}  // namespace platform
