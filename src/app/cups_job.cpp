#include "cups_job.h"

#include <cups/cups.h>

#include <clocale>
#include <cstdlib>

namespace spiegel {

namespace {

double& TimeoutSeconds() {
  static double seconds = 10;
  return seconds;
}

// Gives up a wait that ran past the timeout instead of waiting again.
int GiveUp(http_t*, void*) {
  return 0;
}

// The service's own text for the last failure (German, see UseGermanPrintMessages), else ours.
std::string ServiceMessage() {
  const char* text = cupsLastErrorString();
  if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && text && *text) return text;
  return kServiceUnreachable;
}

}  // namespace

// libcups takes the language of its own texts, and of the requests that ask the service for
// its texts, from the messages locale; where that is the plain "C" locale, from the
// environment, LC_MESSAGES first. The program's own texts do not depend on either.
void UseGermanPrintMessages() {
  std::setlocale(LC_MESSAGES, "C");
  setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
}

void CupsJob::SetTimeoutSeconds(double seconds) {
  TimeoutSeconds() = seconds;
}

CupsJob::CupsJob(const std::string& title) {
  http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                       static_cast<int>(TimeoutSeconds() * 1000), nullptr);
  if (!http_) throw PrinterError(kServiceUnreachable);
  httpSetTimeout(http_, TimeoutSeconds(), GiveUp, nullptr);
  dest_ = cupsGetNamedDest(http_, nullptr, nullptr);  // the default destination
  if (!dest_) {
    const std::string message = ServiceMessage();
    httpClose(http_);
    throw PrinterError(message);
  }
  jobId_ = cupsCreateJob(http_, dest_->name, title.c_str(), 0, nullptr);
  if (jobId_ == 0) {
    const std::string message = ServiceMessage();
    cupsFreeDests(1, dest_);
    httpClose(http_);
    throw PrinterError(message);
  }
}

CupsJob::~CupsJob() {
  if (!sent_ && jobId_ != 0) cupsCancelJob2(http_, dest_->name, jobId_, 0);
  cupsFreeDests(1, dest_);
  httpClose(http_);
}

void CupsJob::Send(const QByteArray& pdf) {
  if (cupsStartDocument(http_, dest_->name, jobId_, "Log", CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    throw PrintOutputError();
  }
  if (cupsWriteRequestData(http_, pdf.constData(), static_cast<size_t>(pdf.size())) !=
      HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(http_, dest_->name);
    throw PrintOutputError();
  }
  if (cupsFinishDocument(http_, dest_->name) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    throw PrintOutputError();
  }
  sent_ = true;
}

}  // namespace spiegel
