/*
 * Shows the two help texts, both HTML built into the program as resources. The short guide gets a
 * window that stays open beside the others, while the about text has its placeholders filled in
 * and runs in a modal box.
 */
#include "help_window.h"

#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "modal_seam.h"

namespace spiegel {

namespace {

QString Resource(const QString& name) {
  QFile file(":/help/" + name);
  file.open(QIODevice::ReadOnly);  // built in: it cannot fail
  return QString::fromUtf8(file.readAll());
}

}  // namespace

// Without a parent no other window owns it, so whoever creates it must also delete it; closing
// only hides it.
HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName("Kurzanleitung");
  setWindowTitle("Kurzanleitung");
  resize(520, 560);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  text_ = new QTextBrowser(this);
  text_->setOpenExternalLinks(false);
  text_->setHtml(Resource("kurzanleitung.html"));
  layout->addWidget(text_);
}

// Escape closes it, as it closes the step panel and the log.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

QString AboutText() {
  // Both values are escaped because they land inside HTML: a "<" becomes "&lt;" and shows as
  // itself instead of opening a tag.
  return Resource("ueber.html")
      .replace("{version}", QStringLiteral(SPIEGEL_VERSION).toHtmlEscaped())
      .replace("{quelle}", QString::fromUtf8(SPIEGEL_SOURCE_TEXT).toHtmlEscaped());
}

void ShowAbout(QWidget* parent) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8("Über Spiegelung"), AboutText(),
                  QMessageBox::Ok, parent);
  box.setTextFormat(Qt::RichText);
  ExecModal(box);
}

}  // namespace spiegel
