#include "platform/qt/qt_file_dialogs.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "platform/qt/form_layout.h"
#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_text.h"

namespace platform {
namespace {

// How long Enter waits to learn whether the name is a folder; a share that
// answers later gets the name as a file, and the read or save that follows
// runs beside the window thread.
constexpr auto kFolderLookupPatience = std::chrono::milliseconds(1500);
constexpr auto kLookupPoll = std::chrono::milliseconds(10);

// Builds Qt's filter form: caption "Plans" with patterns *.a and *.b becomes "Plans (*.a *.b)". Qt
// splits the part in brackets at spaces, so a pattern must not contain one.
QStringList NameFilters(const std::vector<FileFilter>& filters) {
  QStringList names;
  for (const FileFilter& filter : filters) {
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) patterns << ToDisplay(pattern);
    names << ToDisplay(filter.caption) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return names;
}

// What Enter on a name comes to: the folder to go into, or the file chosen.
struct TypedName {
  QString path;
  bool folder = false;
};

bool IsFolder(const QString& path) {
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::path(FromDisplay(path)), error);
}

// Qt's dialog, whose own checks of a typed name look it up on the window
// thread, where a share that does not answer would freeze the window: here
// typing looks nothing up, and Enter asks beside the window thread.
class PlanFileDialog : public QFileDialog {
 public:
  PlanFileDialog(QWidget* owner, const QString& title, const QString& folder, bool save)
      : QFileDialog(owner, title, folder) {
    setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    nameBox_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    list_ = findChild<QListView*>(QStringLiteral("listView"));
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (nameBox_ == nullptr || list_ == nullptr || buttons == nullptr) return;
    okButton_ = buttons->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    nameBox_->setCompleter(nullptr);
    disconnect(nameBox_, &QLineEdit::textChanged, this, nullptr);
    disconnect(list_->selectionModel(), nullptr, this, nullptr);
    connect(nameBox_, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TakeSelection(); });
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateOkButton(); });
  }

  // The name box holds `name`, as Qt's selectFile would show it, unlooked-up.
  void ProposeName(const QString& name) {
    if (nameBox_ == nullptr) {
      selectFile(name);
      return;
    }
    nameBox_->setText(name);
  }

  void SetDefaultSuffix(const QString& suffix) {
    suffix_ = suffix;
    setDefaultSuffix(suffix);
  }

  int exec() override {
    UpdateOkButton();
    return QFileDialog::exec();
  }

  void accept() override {
    if (nameBox_ == nullptr) {
      // The desktop's own dialog has already looked the name up.
      if (!selectedFiles().isEmpty()) chosen_ = selectedFiles().front();
      QFileDialog::accept();
      return;
    }
    if (lookingUp_) return;
    const QString typed = NameOrSelection();
    if (typed.isEmpty()) return;
    LookUp(Resolved(typed));
  }

  const std::optional<QString>& Chosen() const { return chosen_; }

 private:
  // The typed name, or the list's selection when nothing is typed.
  QString NameOrSelection() const {
    if (!nameBox_->text().isEmpty()) return nameBox_->text();
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.front().data(QFileSystemModel::FilePathRole).toString();
  }

  QString Resolved(const QString& typed) const {
    if (typed == QStringLiteral("~")) return QDir::homePath();
    if (typed.startsWith(QStringLiteral("~/"))) return QDir::cleanPath(QDir::homePath() + typed.mid(1));
    if (QDir::isAbsolutePath(typed)) return QDir::cleanPath(typed);
    return QDir::cleanPath(directory().absolutePath() + QLatin1Char('/') + typed);
  }

  // A name without a suffix gets the default one, as Qt's dialog gives it.
  QString WithSuffix(const QString& path) const {
    if (suffix_.isEmpty() || path.section(QLatin1Char('/'), -1).contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + suffix_;
  }

  void LookUp(const QString& path) {
    lookingUp_ = true;
    auto asked = std::make_shared<std::promise<TypedName>>();
    std::future<TypedName> answer = asked->get_future();
    std::thread([asked, path, suffixed = WithSuffix(path)] {
      if (IsFolder(path)) {
        asked->set_value({path, true});
        return;
      }
      asked->set_value({suffixed, suffixed != path && IsFolder(suffixed)});
    }).detach();
    // The dialog keeps painting and answering while it waits.
    const auto deadline = std::chrono::steady_clock::now() + kFolderLookupPatience;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this,
            [this, poll, deadline, answer = std::make_shared<std::future<TypedName>>(std::move(answer)),
             fallback = TypedName{WithSuffix(path), false}] {
              const bool answered = answer->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
              if (!answered && std::chrono::steady_clock::now() < deadline) return;
              poll->deleteLater();
              lookingUp_ = false;
              Take(answered ? answer->get() : fallback);
            });
    poll->start(kLookupPoll);
  }

  void Take(const TypedName& name) {
    if (!isVisible()) return;
    if (name.folder) {
      setDirectory(name.path);
      nameBox_->clear();
      return;
    }
    chosen_ = name.path;
    QDialog::accept();
  }

  // A file picked in the list goes into the name box, unless the user is typing there.
  void TakeSelection() {
    auto* model = qobject_cast<QFileSystemModel*>(list_->model());
    QStringList files;
    for (const QModelIndex& row : list_->selectionModel()->selectedRows()) {
      if (model == nullptr || !model->isDir(row)) files << row.data().toString();
    }
    if (files.size() == 1 && !nameBox_->hasFocus()) nameBox_->setText(files.front());
    UpdateOkButton();
  }

  void UpdateOkButton() {
    if (okButton_ == nullptr) return;
    okButton_->setEnabled(!nameBox_->text().isEmpty() || list_->selectionModel()->hasSelection());
  }

  QLineEdit* nameBox_ = nullptr;
  QListView* list_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QString suffix_;
  bool lookingUp_ = false;
  std::optional<QString> chosen_;
};

// Qt joins a dialog's thread that reads the folders it shows when the dialog
// goes, and that thread waits as long as a share takes to answer for an entry
// of the folder shown. So a closed dialog goes only once each folder it was
// shown has been read (the thread reads them in turn); until then it stays,
// hidden and owned by no window, so that neither its closing nor the end of
// its window waits on the share.
class FolderReads : public QObject {
 public:
  explicit FolderReads(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (model == nullptr) return;
    watched_ = true;
    pending_.push_back(QDir::cleanPath(model->rootPath()));
    connect(model, &QFileSystemModel::rootPathChanged, this,
            [this](const QString& path) { pending_.push_back(QDir::cleanPath(path)); });
    connect(model, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) { Read(path); });
  }

  // After the dialog was closed: it goes now, or once its folders have been read.
  void Retire() {
    retired_ = true;
    if (!watched_ || pending_.isEmpty()) {
      dialog_.deleteLater();
      return;
    }
    dialog_.setParent(nullptr, dialog_.windowFlags());
  }

 private:
  // A folder read: so is every one asked for before it.
  void Read(const QString& path) {
    const qsizetype at = pending_.indexOf(QDir::cleanPath(path));
    if (at < 0) return;
    pending_.remove(0, at + 1);
    if (retired_ && pending_.isEmpty()) dialog_.deleteLater();
  }

  QFileDialog& dialog_;
  QStringList pending_;  // asked for, in turn, not yet read
  bool watched_ = false;
  bool retired_ = false;
};

}  // namespace

std::optional<std::string> QtFileDialogs::Choose(bool save, const std::string& title, const std::string& startFolder,
                                                 const std::vector<FileFilter>& filters,
                                                 const std::string& defaultSuffix, const std::string& proposedName) {
  auto* shown = new PlanFileDialog(owner_, ToDisplay(title),
                                   startFolder.empty() ? QDir::homePath() : ToDisplay(startFolder), save);
  PlanFileDialog& dialog = *shown;
  auto* reads = new FolderReads(dialog);
  dialog.setObjectName(save ? QStringLiteral("savePlanDialog") : QStringLiteral("openPlanDialog"));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setNameFilters(NameFilters(filters));
  // The caller asks about replacing in its own words.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!defaultSuffix.empty()) dialog.SetDefaultSuffix(ToDisplay(defaultSuffix));
  if (!proposedName.empty()) dialog.ProposeName(ToDisplay(proposedName));
  NameFileDialogLists(dialog);
  form_layout::PrepareQtDialog(dialog);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  const std::optional<QString> chosen = dialog.Chosen();
  reads->Retire();
  if (!accepted || !chosen) return std::nullopt;
  return FromDisplay(*chosen);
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
  // An empty text confirmed with OK comes back as an empty string, not as nullopt.
  return FromDisplay(dialog.textValue());
}

bool QtFileDialogs::ShowFolder(const std::string& folder) {
  // fromLocalFile keeps a # or % in the folder's name part of the path. True means the desktop
  // took the request, not that a window appeared.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(ToDisplay(folder)));
}

}  // namespace platform
