#include "Make/template_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Make/create_messages.h"
#include "Make/stop_report.h"
#include "platform/qt/form_layout.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/word_form.h"
#include "platform/qt/work_window.h"
#include "platform/text_files.h"
#include "shared/names/numbered_names.h"

namespace template_window {
namespace {

namespace message = create_message;

constexpr char kCaption[] = "Branchwick_Create";
// The row's place in the state's rows, kept on the tree item.
constexpr int kRowRole = Qt::UserRole + 1;
// A folder that does not answer within this is shown as not connected.
constexpr std::chrono::milliseconds kListingPatience{2000};
// The window's size in lines of its font; a small screen gets less.
constexpr int kWidthInLines = 40;
constexpr int kHeightInLines = 26;
// Targets named before the rest are counted.
constexpr std::size_t kListedTargets = 10;

QString Text(const std::string& bytes) { return platform::ToDisplay(bytes); }
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Runs `work` on a thread of its own and hands its result to `take` on the
// window thread, unless the window is gone by then. The work holds what it
// uses by value: a share that never answers keeps only its thread.
template <typename Work, typename Take>
void Beside(QWidget* window, Work work, Take take) {
  std::thread([work = std::move(work), take = std::move(take), window = QPointer<QWidget>(window)]() mutable {
    auto result = work();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [window, take = std::move(take), result = std::move(result)]() mutable {
          if (window) take(std::move(result));
        },
        Qt::QueuedConnection);
  }).detach();
}

QPushButton* Button(QWidget* parent, const char* text, const char* name) {
  auto* button = new QPushButton(Text(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  button->setDefault(false);
  platform::PressOnEnter(*button);
  return button;
}

QLabel* Caption(QWidget* parent, const QString& text, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  QFont bold = platform::LabelFont();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

struct TemplateWindow::Exchange {
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  std::optional<std::vector<std::string>> answers;

  void Answer(std::optional<std::vector<std::string>> given) {
    {
      std::lock_guard lock(mutex);
      if (done) return;
      answers = std::move(given);
      done = true;
    }
    answered.notify_all();
  }
};

namespace {

// The filling beside the window thread asks its words in the window: the
// request goes up in the form, and the filling waits, its request alive,
// until the window answers (OK accepted, another choice, キャンセル).
class PromptInWindow : public platform::WordPrompt {
 public:
  using Show = std::function<void(const Request*, std::shared_ptr<TemplateWindow::Exchange>)>;
  explicit PromptInWindow(Show show) : show_(std::move(show)) {}

  std::optional<std::vector<std::string>> AskWords(const Request& request) override {
    auto exchange = std::make_shared<TemplateWindow::Exchange>();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [show = show_, request = &request, exchange] { show(request, exchange); },
        Qt::QueuedConnection);
    std::unique_lock lock(exchange->mutex);
    exchange->answered.wait(lock, [&] { return exchange->done; });
    return std::move(exchange->answers);
  }

 private:
  Show show_;
};

// Fills nothing: a template without fields asks no word of it.
class NoPrompt : public platform::WordPrompt {
 public:
  std::optional<std::vector<std::string>> AskWords(const Request&) override { return std::nullopt; }
};

}  // namespace

TemplateWindow::Lister TemplateWindow::AllTemplateFolders() {
  return [] { return template_folders::ListTemplateFolders(kListingPatience); };
}

TemplateWindow::TemplateWindow(std::vector<std::string> targets, FieldsFor fields, platform::UserDialogs& dialogs,
                               platform::FileDialogs& files, Lister lister)
    : QWidget(nullptr, form_layout::kFixedWindowFlags & ~Qt::MSWindowsFixedSizeDialogHint),
      fields_(std::move(fields)),
      dialogs_(dialogs),
      files_(files) {
  state_.targets = std::move(targets);
  setObjectName(QStringLiteral("frmTemplate"));
  form_layout::PrepareWindow(*this, Text(message::kTemplateWindowCaption));

  lblTemplates = Caption(this, Text(message::kTemplatesCaption), "lblTemplates");
  trvTemplates = new QTreeWidget(this);
  trvTemplates->setObjectName(QStringLiteral("trvTemplates"));
  trvTemplates->setHeaderHidden(true);
  trvTemplates->setColumnCount(1);
  trvTemplates->setUniformRowHeights(true);
  trvTemplates->setMinimumSize(1, 1);
  platform::Caption(*lblTemplates, *trvTemplates);
  new QTreeWidgetItem(trvTemplates, QStringList{Text(message::kListingTemplates)});

  frmWords = new platform::WordForm(this);
  frmWords->setObjectName(QStringLiteral("frmWords"));
  frmWords->lblPreview->setObjectName(QStringLiteral("lblPreview"));
  frmWords->lstPreview->setObjectName(QStringLiteral("lstPreview"));
  frmWords->scrWords->setObjectName(QStringLiteral("scrWords"));
  frmWords->scrWords->setMinimumSize(1, 1);

  QStringList shown;
  for (std::size_t i = 0; i < state_.targets.size() && i < kListedTargets; ++i)
    shown.push_back(Text(state_.targets[i]));
  if (state_.targets.size() > kListedTargets) shown.push_back(QStringLiteral("…"));
  QString where = Text(message::kTargetsCaption);
  if (state_.targets.size() > 1) where += QStringLiteral(" (%1)").arg(state_.targets.size());
  lblTargets = new QLabel(this);
  lblTargets->setObjectName(QStringLiteral("lblTargets"));
  lblTargets->setTextFormat(Qt::PlainText);
  lblTargets->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  lblTargets->setText(where + QStringLiteral(": ") + shown.join(QStringLiteral("、")));
  lblTargets->setToolTip(shown.join(QLatin1Char('\n')));
  lblTargets->setAccessibleName(where);
  lblTargets->setAccessibleDescription(shown.join(QStringLiteral("、")));

  chkFillIn = new QCheckBox(Text(message::kFillInExisting), this);
  chkFillIn->setObjectName(QStringLiteral("chkFillIn"));
  btnOpenFolder = Button(this, message::kOpenTemplateFolder, "btnOpenFolder");
  btnOK = Button(this, "OK", "btnOK");
  btnCancel = Button(this, "キャンセル", "btnCancel");

  auto* left = new QVBoxLayout;
  left->addWidget(lblTemplates);
  left->addWidget(trvTemplates, 1);
  auto* panes = new QHBoxLayout;
  panes->addLayout(left, 1);
  panes->addWidget(frmWords, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnOpenFolder);
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(panes, 1);
  whole->addWidget(lblTargets);
  whole->addWidget(chkFillIn);
  whole->addLayout(buttons);
  SetTabOrder();

  const int line = fontMetrics().lineSpacing();
  resize(kWidthInLines * line, kHeightInLines * line);
  // No larger than the screen's free area, and centred on it, each time it shows.
  form_layout::KeepOnScreen(*this);

  trvTemplates->installEventFilter(this);
  connect(trvTemplates, &QTreeWidget::currentItemChanged, this, [this] { ChooseCurrent(); });
  connect(trvTemplates, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    // A double click on a template is OK; on a category it only opens it.
    if (item != nullptr && item->childCount() == 0) ClickOk();
  });
  // Once the box's own key press has ended: OK gives the form a new request, which deletes the boxes.
  connect(frmWords, &platform::WordForm::Submitted, this, &TemplateWindow::ClickOk, Qt::QueuedConnection);
  connect(chkFillIn, &QCheckBox::toggled, this, [this](bool on) { state_.fillInExisting = on; });
  connect(btnOK, &QPushButton::clicked, this, &TemplateWindow::ClickOk);
  connect(btnCancel, &QPushButton::clicked, this, &TemplateWindow::ClickCancel);
  connect(btnOpenFolder, &QPushButton::clicked, this, &TemplateWindow::OpenFolder);
  StartListing(std::move(lister));
  trvTemplates->setFocus(Qt::OtherFocusReason);
}

// A filling still waiting on its words ends; it touches nothing of the window's afterwards.
TemplateWindow::~TemplateWindow() {
  if (exchange_) exchange_->Answer(std::nullopt);
}

bool TemplateWindow::Ready() const {
  if (state_.stage != ReadStage::Read) return false;
  return !state_.read.holdsFields || !state_.read.refusal.empty() || request_ != nullptr;
}

void TemplateWindow::StartListing(Lister lister) {
  Beside(this, std::move(lister),
         [this](std::vector<template_folders::ListedFolder> folders) { TakeListing(folders); });
}

void TemplateWindow::TakeListing(const std::vector<template_folders::ListedFolder>& folders) {
  template_window::TakeListing(state_, folders);
  trvTemplates->clear();
  AddRows(nullptr, state_.rows);
  trvTemplates->expandToDepth(0);
  // Nothing is chosen until the user moves: the first template is a row or two away.
  trvTemplates->setCurrentItem(trvTemplates->topLevelItem(0));
  btnOpenFolder->setEnabled(!state_.personalFolder.empty());
}

void TemplateWindow::AddRows(QTreeWidgetItem* parent, const std::vector<TreeRow>& rows) {
  for (const TreeRow& row : rows) {
    const QString text = Text(row.text);
    auto* item = parent == nullptr ? new QTreeWidgetItem(trvTemplates, QStringList{text})
                                   : new QTreeWidgetItem(parent, QStringList{text});
    item->setToolTip(0, Text(row.path));
    item->setData(0, kRowRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(&row)));
    AddRows(item, row.children);
  }
}

void TemplateWindow::ChooseCurrent() {
  if (making_) return;
  QTreeWidgetItem* item = trvTemplates->currentItem();
  const auto* row =
      item == nullptr ? nullptr : reinterpret_cast<const TreeRow*>(item->data(0, kRowRole).value<quintptr>());
  const bool reads = Choose(state_, row);
  if (!reads && state_.chosen) return;
  ++choice_;
  // The words of the template left behind are not this one's.
  EndRequest(std::nullopt);
  if (!reads) {
    ShowLines({}, false);
    return;
  }
  ShowLines({message::kReadingTemplate}, false);
  const unsigned choice = choice_;
  Beside(
      this, [path = *state_.chosen] { return ReadTemplate(path); },
      [this, choice](TemplateRead read) {
        if (choice == choice_) TakeRead(std::move(read));
      });
}

void TemplateWindow::TakeRead(TemplateRead read) {
  if (!template_window::TakeRead(state_, std::move(read))) return;
  const TemplateRead& taken = state_.read;
  if (!taken.refusal.empty()) {
    std::vector<std::string> lines;
    for (const QString& line : platform::MessageForDisplay(taken.refusal).split(QLatin1Char('\n')))
      lines.push_back(platform::FromDisplay(line));
    ShowLines(std::move(lines), false);
  } else if (taken.holdsFields) {
    StartFilling();
    return;
  } else {
    ShowLines(PreviewOf(taken.entries), true);
  }
  if (state_.okWaiting) ClickOk();
}

// The filling runs beside the window thread while the template is chosen:
// its words are up in the form until OK is accepted there, another template
// is chosen or the window is closed.
void TemplateWindow::StartFilling() {
  const unsigned choice = choice_;
  QPointer<TemplateWindow> window(this);
  auto prompt = std::make_shared<PromptInWindow>(
      [window, choice](const platform::WordPrompt::Request* request, std::shared_ptr<Exchange> exchange) {
        if (window) {
          window->ShowRequest(choice, request, std::move(exchange));
        } else {
          exchange->Answer(std::nullopt);
        }
      });
  const filled_names::FieldInputs inputs = fields_(*prompt);
  Beside(
      this,
      [prompt, inputs, entries = state_.read.entries, path = *state_.chosen, targets = state_.targets]() mutable {
        return FillTemplate(std::move(entries), path, targets, inputs);
      },
      [this, choice](std::optional<FilledTemplate> filled) { TakeFilled(choice, std::move(filled)); });
}

void TemplateWindow::ShowRequest(unsigned choice, const platform::WordPrompt::Request* request,
                                 std::shared_ptr<Exchange> exchange) {
  if (choice != choice_ || finished_ || !isVisible()) {
    exchange->Answer(std::nullopt);
    return;
  }
  request_ = request;
  exchange_ = std::move(exchange);
  frmWords->SetRequest(*request_);
  SetTabOrder();
  // OK pressed while the template was read is pressed on its words now.
  if (state_.okWaiting) ClickOk();
}

// The form lets go of the request before the filling goes on: its copy
// reaches into the filling, which ends or moves on once answered.
void TemplateWindow::EndRequest(std::optional<std::vector<std::string>> answers) {
  if (!exchange_) return;
  std::vector<std::string> shown;
  for (int i = 0; i < frmWords->lstPreview->count(); ++i)
    shown.push_back(platform::FromDisplay(frmWords->lstPreview->item(i)->data(Qt::AccessibleTextRole).toString()));
  ShowLines(answers ? shown : std::vector<std::string>{}, false);
  request_ = nullptr;
  std::shared_ptr<Exchange> exchange = std::move(exchange_);
  exchange->Answer(std::move(answers));
}

void TemplateWindow::TakeFilled(unsigned choice, std::optional<FilledTemplate> filled) {
  if (choice != choice_ || !making_ || !filled) return;
  Make(std::move(*filled));
}

void TemplateWindow::ShowLines(std::vector<std::string> lines, bool madeNames) {
  platform::WordPrompt::Request request;
  request.preview = [lines = std::move(lines)](const std::vector<std::string>&) { return lines; };
  request.accept = [](const std::vector<std::string>&, platform::UserDialogs&) { return true; };
  request.folders = state_.targets;
  if (madeNames && !state_.targets.empty()) {
    request.madeNames = [target = state_.targets.front()](std::vector<std::string> names) {
      return numbered_names::NumberedUnder(target, std::move(names));
    };
  }
  frmWords->SetRequest(request);
  SetTabOrder();
}

void TemplateWindow::SetTabOrder() {
  std::vector<QWidget*> order{trvTemplates};
  std::vector<QWidget*> form = frmWords->FocusOrder();
  // The boxes, and the parts to tick where there are any; a plain preview
  // comes last, once the buttons are passed.
  if (!form.empty() && form.back() == frmWords->lstPreview) form.pop_back();
  order.insert(order.end(), form.begin(), form.end());
  order.insert(order.end(), {chkFillIn, btnOK, btnCancel, btnOpenFolder});
  if (!frmWords->lstPreview->isHidden()) order.push_back(frmWords->lstPreview);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TemplateWindow::ClickOk() {
  if (making_) return;
  if (request_ != nullptr) {
    std::vector<std::string> answers = frmWords->Answers();
    state_.okWaiting = false;
    const platform::WordPrompt::Verdict verdict = request_->accept(answers, dialogs_);
    if (verdict.accepted) {
      // The filling goes on beside the window thread and hands its entries back to be made.
      making_ = true;
      EndRequest(std::move(answers));
      return;
    }
    // Back to the answer at fault, ready to be typed over.
    if (verdict.word) frmWords->FocusAnswer(*verdict.word);
    return;
  }
  if (PressOk(state_, dialogs_) != OkStep::Make) return;
  // A template whose names hold fields is made by its filling, once its words are up.
  if (state_.read.holdsFields) {
    state_.okWaiting = true;
    return;
  }
  making_ = true;
  NoPrompt none;
  std::optional<FilledTemplate> filled =
      FillTemplate(state_.read.entries, *state_.chosen, state_.targets, fields_(none));
  if (filled) Make(std::move(*filled));
}

void TemplateWindow::Make(FilledTemplate filled) {
  setEnabled(false);
  auto work = platform::WorkWindowOver(dialogs_, Text(kCaption), platform::WorkKind::Paste, this);
  paste_ = PasteState();
  made_ = MakeFilled(state_, paste_, std::move(filled), dialogs_, work.get());
  work.reset();
  create::ReportStop(paste_, dialogs_);
  finished_ = true;
  close();
}

void TemplateWindow::ClickCancel() {
  if (making_) return;
  close();
}

// Made first when missing, beside the window thread: the data folder may be on a share too.
void TemplateWindow::OpenFolder() {
  std::string folder = state_.personalFolder;
  Beside(
      this,
      [folder]() mutable {
        if (folder.empty()) {
          for (const template_folders::TemplateFolder& each : template_folders::TemplateFolders()) {
            if (each.kind == template_folders::FolderKind::Personal) folder = each.path;
          }
        }
        const bool made = !folder.empty() && platform::MakeFolderLevels(folder);
        return std::make_pair(folder, made);
      },
      [this](std::pair<std::string, bool> made) {
        const std::string lineBreak(platform::kLineBreak);
        if (!made.second) {
          dialogs_.ShowMessage(made.first + lineBreak + message::kTemplateFolderFailed);
        } else if (!files_.ShowFolder(made.first)) {
          dialogs_.ShowMessage(made.first + lineBreak + message::kFileManagerFailed);
        }
        folderOpened_ = true;
      });
}

bool TemplateWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == trvTemplates && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter on a template is OK; on a category or folder it opens or closes it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      QTreeWidgetItem* item = trvTemplates->currentItem();
      if (item != nullptr && item->childCount() > 0) {
        item->setExpanded(!item->isExpanded());
      } else {
        ClickOk();
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TemplateWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    ClickCancel();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TemplateWindow::closeEvent(QCloseEvent* event) {
  // The close box is キャンセル, but not while the template is being made.
  if (making_ && !finished_) {
    event->ignore();
    return;
  }
  ++choice_;
  EndRequest(std::nullopt);
  QWidget::closeEvent(event);
}

}  // namespace template_window
