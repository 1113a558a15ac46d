#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Make/paste_state.h"
#include "Make/template_window_state.h"
#include "platform/file_dialogs.h"
#include "platform/user_dialogs.h"
#include "platform/word_prompt.h"
#include "shared/names/name_fields.h"
#include "shared/templates/template_folders.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class WordForm;
}

namespace template_window {

// 「テンプレートから作成」, Create's one window: the templates as a tree, the
// words the chosen one asks, the preview of what it makes, and OK, which
// makes it under every selected folder and closes the window. Every file,
// folder and share is looked at beside the window thread; the logic is
// template_window_state's, this only shows it.
class TemplateWindow : public QWidget {
 public:
  // Lists the template folders; it may wait, so it runs beside the window thread.
  using Lister = std::function<std::vector<template_folders::ListedFolder>()>;
  static Lister AllTemplateFolders();
  // What filling needs besides the prompt, which is the window's own.
  using FieldsFor = std::function<filled_names::FieldInputs(platform::WordPrompt& prompt)>;

  TemplateWindow(std::vector<std::string> targets, FieldsFor fields, platform::UserDialogs& dialogs,
                 platform::FileDialogs& files, Lister lister = AllTemplateFolders());
  ~TemplateWindow() override;

  // The folders have answered (or were given up on) and the tree shows them.
  bool Listed() const { return state_.listed; }
  // The chosen template is read, and its words are up when it asks any.
  bool Ready() const;
  // The run that OK started made everything and showed its success.
  bool Made() const { return made_; }
  // OK started a run (made or not): the window is done.
  bool Finished() const { return finished_; }
  // The personal folder was made and shown, or its failure told.
  bool FolderOpened() const { return folderOpened_; }

  QLabel* lblTemplates;
  QTreeWidget* trvTemplates;
  // The chosen template's words and the preview 「作成されるフォルダ」.
  platform::WordForm* frmWords;
  QLabel* lblTargets;
  QCheckBox* chkFillIn;
  QPushButton* btnOpenFolder;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // What a filling beside the window thread and the window share while its words are up.
  struct Exchange;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void StartListing(Lister lister);
  void TakeListing(const std::vector<template_folders::ListedFolder>& folders);
  void AddRows(QTreeWidgetItem* parent, const std::vector<TreeRow>& rows);
  void ChooseCurrent();
  void TakeRead(TemplateRead read);
  void StartFilling();
  void ShowRequest(unsigned choice, const platform::WordPrompt::Request* request, std::shared_ptr<Exchange> exchange);
  void EndRequest(std::optional<std::vector<std::string>> answers);
  void TakeFilled(unsigned choice, std::optional<FilledTemplate> filled);
  // The form without words, showing these lines; numbered under the first
  // target when they are the names to be made.
  void ShowLines(std::vector<std::string> lines, bool madeNames);
  void ClickOk();
  void ClickCancel();
  void OpenFolder();
  void Make(FilledTemplate filled);
  void SetTabOrder();

  WindowState state_;
  PasteState paste_;
  FieldsFor fields_;
  platform::UserDialogs& dialogs_;
  platform::FileDialogs& files_;
  // Reads and fillings are told apart by this count, so a late answer for an
  // earlier choice is dropped.
  unsigned choice_ = 0;
  // The words of the filling under way, up in the form while it waits.
  const platform::WordPrompt::Request* request_ = nullptr;
  std::shared_ptr<Exchange> exchange_;
  bool making_ = false;
  bool made_ = false;
  bool finished_ = false;
  bool folderOpened_ = false;
};

}  // namespace template_window
