#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/templates/template_folders.h"

class QAction;
class QMenu;

// Fills フォルダ → テンプレート with the templates of every template folder:
// the personal folder's directly, each other folder's under a sub-menu named
// by its path, categories as sub-menus. The folders are listed beside the
// window thread and the menu is filled when the listing comes back, so a
// share that hangs never holds the window.
class TemplateMenu : public QObject {
  Q_OBJECT

 public:
  // A folder that has not answered by then is shown as not connected.
  static constexpr std::chrono::milliseconds kPatience{3000};

  using Open = std::function<void(const std::string& path)>;
  // `commands` come last, after a separator; `open` is called with the file of a chosen template.
  TemplateMenu(QMenu* menu, QList<QAction*> commands, Open open, QObject* parent);
  ~TemplateMenu() override;

  // Lists the folders again; while a listing is underway, once more after it.
  void Refresh();
  // True until the listing asked for last has been shown.
  bool Listing() const { return listing_; }

 private:
  struct Link;

  void Show(std::vector<template_folders::ListedFolder> listed);
  void Fill();
  // Sub-menus for the categories, an item for each template.
  void AddNodes(QMenu& menu, const std::vector<template_folders::TemplateNode>& nodes);
  QMenu* AddSubMenu(QMenu& menu, const QString& title, const QString& fullName);
  void AddDisabled(QMenu& menu, const QString& text, const QString& tip = QString());
  // A folder's path, shortened in its middle to what a menu may take.
  QString FolderTitle(const std::string& path) const;

  QMenu* menu_;
  QList<QAction*> commands_;
  Open open_;
  std::shared_ptr<Link> link_;
  bool listing_ = false;
  bool again_ = false;
  std::optional<std::vector<template_folders::ListedFolder>> shown_;
  // What the last fill made, taken away by the next one.
  QList<QPointer<QObject>> made_;
};
