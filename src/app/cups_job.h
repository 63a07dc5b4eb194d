// One print job on the default destination of the print service, through libcups; every call
// checked, every wait bounded.
#pragma once

#include <QByteArray>
#include <string>

#include "errors.h"

typedef struct _http_s http_t;
typedef struct cups_dest_s cups_dest_t;

namespace spiegel {

// The printer itself failed (no default printer, service unreachable, job refused, busy).
class PrinterError : public Error {
 public:
  using Error::Error;
};

// Sending the printed data failed.
class PrintOutputError : public Error {
 public:
  PrintOutputError() : Error("Fehler bei der Druckausgabe!") {}
};

// The print service and its library answer in the language they are told; tell them German,
// whatever the user's locale, like the toolkit's own texts. Call once at start-up.
void UseGermanPrintMessages();

// What the program says when the print service cannot be reached at all.
inline constexpr const char* kServiceUnreachable = "Der Druckdienst ist nicht erreichbar.";

class CupsJob {
 public:
  // Connects to the service and creates the job; raises PrinterError with the service's text.
  explicit CupsJob(const std::string& title);
  ~CupsJob();  // cancels a job that was not sent
  CupsJob(const CupsJob&) = delete;
  CupsJob& operator=(const CupsJob&) = delete;

  // Sends the document as PDF and closes the job; raises PrintOutputError.
  void Send(const QByteArray& pdf);

  // How long one wait for the service may take.
  static void SetTimeoutSeconds(double seconds);

 private:
  http_t* http_ = nullptr;
  cups_dest_t* dest_ = nullptr;
  int jobId_ = 0;
  bool sent_ = false;
};

}  // namespace spiegel
