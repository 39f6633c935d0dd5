/*
 * Shows help pages in a single Qt window built on demand. The three show methods all end in
 * Impl::show, which picks a page, checks that it exists, builds the window if there is none and
 * then loads the page. Links and the window's own buttons act on the browser directly, so current
 * holds the page last requested through show, not the one the user has moved on to.
 */
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/system/help_viewer.h"

namespace sys {

struct HelpWindowViewer::Impl {
  QString folder;
  QPointer<QWidget> window;  // the user may close it; it is rebuilt then
  // Owned by window through Qt parenting and not reset when the window goes, so use it only while
  // window is non-null.
  QTextBrowser* browser = nullptr;
  std::string current;

  QString pathOf(const std::string& page) const { return QDir(folder).filePath(QString::fromStdString(page)); }

  void build() {
    auto* w = new QWidget(nullptr, Qt::Window);
    // Closing deletes the widget, which clears the QPointer and makes a later show build a new one
    // with an empty history.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Cookvault Help"));
    w->resize(640, 560);
    auto* layout = new QVBoxLayout(w);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("&Back"), w);
    auto* forward = new QPushButton(QStringLiteral("&Forward"), w);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), w);
    // Escape closes the window, as it does a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    QObject::connect(escape, &QShortcut::activated, w, &QWidget::close);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch();
    layout->addLayout(buttons);
    browser = new QTextBrowser(w);
    browser->setOpenExternalLinks(true);  // web links go to the user's browser
    browser->setSearchPaths({folder});
    layout->addWidget(browser);
    // A new browser has no history, so both buttons start disabled; the signals below then keep
    // them in step.
    back->setEnabled(false);
    forward->setEnabled(false);
    QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    QObject::connect(browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    QObject::connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
    QObject::connect(forward, &QPushButton::clicked, browser, &QTextBrowser::forward);
    QString index = pathOf("index.html");
    // The lambda holds copies rather than this, and browser as the context object ends the
    // connection when it is destroyed.
    QObject::connect(contents, &QPushButton::clicked, browser,
                     [b = browser, index] { b->setSource(QUrl::fromLocalFile(index)); });
    window = w;
  }

  // The page, else the index when `orIndex`.
  bool show(const std::string& page, bool orIndex = true) {
    // For showContext(12) without a 12.html this picks index.html. With orIndex false the missing
    // name is kept, so the next test returns false before any window is built.
    std::string chosen = QFileInfo(pathOf(page)).isFile() || !orIndex ? page : "index.html";
    if (!QFileInfo(pathOf(chosen)).isFile()) return false;
    if (!window) build();
    browser->setSource(QUrl::fromLocalFile(pathOf(chosen)));
    current = chosen;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
  }
};

HelpWindowViewer::HelpWindowViewer(std::string helpFolder) : impl_(std::make_unique<Impl>()) {
  impl_->folder = QString::fromStdString(helpFolder);
}

HelpWindowViewer::~HelpWindowViewer() {
  // The window has no parent, so it has to be deleted here if it is still open.
  if (impl_->window) delete impl_->window.data();
}

bool HelpWindowViewer::showContext(long contextId) { return impl_->show(helpPageName(contextId)); }
bool HelpWindowViewer::showContents() { return impl_->show("index.html"); }
bool HelpWindowViewer::showPage(const std::string& page) { return impl_->show(page, false); }
std::string HelpWindowViewer::currentPage() const { return impl_->current; }

}  // namespace sys
