#include "EXE/windows/template_menu.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QScreen>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "EXE/plan/branchwick_messages.h"
#include "platform/qt/qt_text.h"

namespace message = branchwick_message;
using template_folders::FolderKind;
using template_folders::FolderState;
using template_folders::ListedFolder;
using template_folders::TemplateNode;

namespace {

// An "&" in a name is a letter, not a shortcut mark.
QString MenuText(const QString& text) {
  QString escaped = text;
  return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

// The listing beside the window thread reaches the menu only while it lives:
// the menu's end clears `menu` under the lock the listing posts under.
struct TemplateMenu::Link {
  explicit Link(TemplateMenu* shown) : menu(shown) {}
  std::mutex mutex;
  TemplateMenu* menu;
};

TemplateMenu::TemplateMenu(QMenu* menu, QList<QAction*> commands, Open open, QObject* parent)
    : QObject(parent),
      menu_(menu),
      commands_(std::move(commands)),
      open_(std::move(open)),
      link_(std::make_shared<Link>(this)) {
  menu_->setToolTipsVisible(true);
  Fill();
  Refresh();
}

TemplateMenu::~TemplateMenu() {
  std::lock_guard lock(link_->mutex);
  link_->menu = nullptr;
}

void TemplateMenu::Refresh() {
  if (listing_) {
    again_ = true;
    return;
  }
  listing_ = true;
  try {
    std::thread([link = link_, patience = kPatience] {
      auto listed = std::make_shared<std::vector<ListedFolder>>(template_folders::ListTemplateFolders(patience));
      std::lock_guard lock(link->mutex);
      if (link->menu == nullptr) return;
      TemplateMenu* menu = link->menu;
      QMetaObject::invokeMethod(
          menu, [menu, listed] { menu->Show(std::move(*listed)); }, Qt::QueuedConnection);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the menu keeps what it shows, and the next opening asks again.
    listing_ = false;
    again_ = false;
  }
}

void TemplateMenu::Show(std::vector<ListedFolder> listed) {
  listing_ = false;
  // The same folders as shown: the menu is left alone, so an open one keeps its highlight.
  if (!shown_ || *shown_ != listed) {
    shown_ = std::move(listed);
    Fill();
  }
  if (again_) {
    again_ = false;
    Refresh();
  }
}

void TemplateMenu::Fill() {
  for (QAction* action : menu_->actions()) menu_->removeAction(action);
  for (const QPointer<QObject>& made : made_) {
    if (made) made->deleteLater();
  }
  made_.clear();
  if (!shown_) {
    AddDisabled(*menu_, QString::fromUtf8(message::kTemplatesListing));
  } else {
    for (const ListedFolder& listed : *shown_) {
      const QString path = platform::ToDisplay(listed.folder.path);
      const QString title = FolderTitle(listed.folder.path);
      if (listed.state == FolderState::NotConnected) {
        AddDisabled(*menu_, title + QLatin1Char(' ') + QString::fromUtf8(message::kTemplateFolderNotConnected), path);
      } else if (listed.folder.kind == FolderKind::Personal) {
        // As it always was: the personal folder's templates directly in the menu.
        AddNodes(*menu_, listed.nodes);
      } else if (listed.folder.kind == FolderKind::Team && listed.state == FolderState::Missing) {
        AddDisabled(*menu_, title + QLatin1Char(' ') + QString::fromUtf8(message::kTemplateFolderMissing), path);
      } else if (!listed.nodes.empty()) {
        AddNodes(*AddSubMenu(*menu_, title, path), listed.nodes);
      } else if (listed.folder.kind == FolderKind::Team) {
        // A team folder the user added stays in sight while it is empty.
        AddDisabled(*AddSubMenu(*menu_, title, path), QString::fromUtf8(message::kNoTemplates));
      }
    }
    if (menu_->actions().isEmpty()) AddDisabled(*menu_, QString::fromUtf8(message::kNoTemplates));
  }
  menu_->addSeparator();
  menu_->addActions(commands_);
}

void TemplateMenu::AddNodes(QMenu& menu, const std::vector<TemplateNode>& nodes) {
  for (const TemplateNode& node : nodes) {
    const QString name = platform::ToDisplay(node.name);
    if (!node.isTemplate) {
      AddNodes(*AddSubMenu(menu, MenuText(name), name), node.children);
      continue;
    }
    auto* action = new QAction(MenuText(name), &menu);
    made_.push_back(action);
    menu.addAction(action);
    connect(action, &QAction::triggered, this, [this, path = node.path] { open_(path); });
  }
}

QMenu* TemplateMenu::AddSubMenu(QMenu& menu, const QString& title, const QString& fullName) {
  auto* sub = new QMenu(title, &menu);
  made_.push_back(sub);
  sub->setToolTipsVisible(true);
  sub->setAccessibleName(fullName);
  QAction* action = menu.addMenu(sub);
  action->setToolTip(fullName);
  return sub;
}

void TemplateMenu::AddDisabled(QMenu& menu, const QString& text, const QString& tip) {
  auto* action = new QAction(text, &menu);
  made_.push_back(action);
  action->setEnabled(false);
  if (!tip.isEmpty()) action->setToolTip(tip);
  menu.addAction(action);
}

QString TemplateMenu::FolderTitle(const std::string& path) const {
  // Half the screen's width at most, so the menu and the sub-menu beside it fit at any scale.
  const QScreen* screen = menu_->screen();
  const int room = screen != nullptr ? screen->availableGeometry().width() / 2 : 480;
  return MenuText(QFontMetrics(menu_->font()).elidedText(platform::ToDisplay(path), Qt::ElideMiddle, room));
}
