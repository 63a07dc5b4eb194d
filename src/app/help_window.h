// The menu "Hilfe": "Kurzanleitung", a window of its own beside the program, and "Über
// Spiegelung", a box. Both texts are the web page's too (data/help/).
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace spiegel {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  HelpWindow();

  QTextBrowser& text() { return *text_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextBrowser* text_;
};

// "Über Spiegelung": version, licence and where the source is, as rich text.
QString AboutText();

// Shows AboutText in a modal box titled "Über Spiegelung".
void ShowAbout(QWidget* parent);

}  // namespace spiegel
