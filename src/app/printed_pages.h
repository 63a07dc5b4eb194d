// Printed lines laid out on PDF pages in memory: a new page whenever one is full, a line wider
// than the page continued on the next printed line.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <functional>
#include <memory>

namespace spiegel {

class PrintedPages {
 public:
  // `pageDone` runs after every finished page (the program lets its event loop run there).
  explicit PrintedPages(std::function<void()> pageDone);
  ~PrintedPages();

  void WriteLine(const QString& line);
  // Ends the last page and returns the document.
  QByteArray Finish();

 private:
  void PrintRow(const QString& text);

  std::function<void()> pageDone_;
  QByteArray data_;
  QBuffer buffer_{&data_};
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  QFont font_;
  qreal width_ = 0;
  qreal lineHeight_ = 0;
  qreal ascent_ = 0;
  int linesPerPage_ = 0;
  int row_ = 0;
};

}  // namespace spiegel
