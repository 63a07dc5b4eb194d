#include "print_log.h"

#include <QCoreApplication>

#include "cups_job.h"
#include "modal_seam.h"
#include "printed_pages.h"

namespace spiegel {

void PrintLog(const LogLines& log, QWidget* parent) {
  // The event loop runs at page ends, so a second print command can arrive meanwhile.
  static bool printing = false;
  if (printing) throw PrinterError("Druckvorgang läuft bereits");
  printing = true;
  struct Done {
    ~Done() { printing = false; }
  } done;

  CupsJob job("Log");
  PrintedPages pages([] { QCoreApplication::processEvents(); });
  // The count is read once; each line when it is written, so a line that a "Log löschen"
  // meanwhile removed prints empty.
  const std::size_t count = log.Count();
  for (std::size_t i = 0; i < count; ++i) pages.WriteLine(QString::fromStdString(log.Line(i)));
  try {
    job.Send(pages.Finish());
  } catch (const PrintOutputError& e) {
    SystemBeep();
    ShowMessageBox(parent, QString::fromUtf8(e.what()));
  }
}

}  // namespace spiegel
