/*
 * Builds German sentences for failed file and link operations. FileErrorText and NotAFileText each
 * give a reason as a whole sentence, and the three message functions set a reason behind a fixed
 * opening. They keep no state, so the text depends on the arguments alone.
 */
#include "file_messages.h"

#include <cerrno>

#include "message_text.h"

namespace spiegel {

// The number comes in as an argument, so the caller must take it from errno before another call
// changes it. The case values must differ from each other on every platform built for, or the
// switch does not compile.
std::string FileErrorText(int err) {
  switch (err) {
    case ENOSPC:
      return "Auf dem Datenträger ist kein Platz mehr.";
    case EDQUOT:
      return "Der zugeteilte Speicherplatz auf dem Datenträger ist aufgebraucht.";
    case EACCES:
    case EPERM:
      return "Dafür fehlt die Berechtigung.";
    case EROFS:
      return "Der Datenträger lässt sich nur lesen.";
    case ENAMETOOLONG:
      return "Der Name ist zu lang.";
    case ENOENT:
      return "Die Datei oder ein Ordner auf dem Weg zu ihr existiert nicht.";
    case ENOTDIR:
      return "Ein Teil des Pfades ist kein Ordner.";
    case ELOOP:
      return "Die symbolischen Verknüpfungen im Pfad verweisen im Kreis.";
    case EISDIR:
      return "An dieser Stelle liegt ein Ordner.";
    case EIO:
      return "Der Datenträger meldet einen Ein-/Ausgabefehler.";
    case EFBIG:
      return "Die Datei wäre zu groß für den Datenträger.";
    case EMFILE:
    case ENFILE:
      return "Es sind zu viele Dateien geöffnet.";
    case ENOMEM:
      return "Der Arbeitsspeicher reicht nicht aus.";
    case EBUSY:
    case ETXTBSY:
      return "Die Datei ist gerade in Gebrauch.";
    case ENXIO:
    case ENODEV:
      return "Das Gerät ist nicht erreichbar.";
    case ESTALE:
      return "Die Datei liegt auf einem Netzlaufwerk, das nicht mehr erreichbar ist.";
    case EXDEV:
      return "Die Datei lässt sich nicht über Datenträger hinweg ersetzen.";
    case EINVAL:
      return "Der Name ist hier nicht erlaubt.";
    // A code without its own sentence, 0 included, still gives a complete one that ends in its
    // number.
    default:
      return "Das Betriebssystem meldet den Fehler Nummer " + std::to_string(err) + ".";
  }
}

// Without a default label a compiler can warn when a new kind has no case. Other breaks out to the
// general sentence at the end.
std::string NotAFileText(FileKind kind) {
  switch (kind) {
    case FileKind::Folder:
      return "Das ist ein Ordner, keine Datei.";
    case FileKind::Pipe:
      return "Das ist eine benannte Pipe, keine Datei.";
    case FileKind::Device:
      return "Das ist ein Gerät, keine Datei.";
    case FileKind::Socket:
      return "Das ist ein Socket, keine Datei.";
    case FileKind::Other:
      break;
  }
  return "Das ist keine gewöhnliche Datei.";
}

// The reason is added unchanged, so it has to bring its own full stop.
std::string NotSavedMessage(std::string_view path, std::string_view reason) {
  return "Die Datei " + QuotedName(path) + " wurde nicht gespeichert: " + std::string(reason);
}

std::string SceneNotOpenedMessage(std::string_view path, std::string_view reason) {
  return "Die Szene " + QuotedName(path) + " wurde nicht geöffnet: " + std::string(reason);
}

std::string LinkNotOpenedMessage(std::string_view reason) {
  return "Der Link wurde nicht geöffnet: " + std::string(reason);
}

}  // namespace spiegel
