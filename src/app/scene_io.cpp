/*
 * Carries a scene between the window and a file or a link. Both ways in follow the same order:
 * parse against the window's current controls, ask the host for a refusal, then show the run and
 * after it the step. Until showRun() each failure ends in a message and a return. Both ways out
 * start from SceneOfWindow(), so a saved file and a copied link describe the same state.
 */
#include "scene_io.h"

#include "app_error.h"
#include "file_io.h"
#include "file_messages.h"
#include "modal_seam.h"
#include "qt_ports.h"
#include "scene_file_run.h"
#include "scene_link.h"
#include "scene_trial.h"

namespace spiegel {

namespace {

const char kFilter[] = "Spiegelung-Szene (*.spiegel)";

QString NotOpenedMessage(const QString& path, const QString& reason) {
  return QString::fromStdString(SceneNotOpenedMessage(path.toStdString(), reason.toStdString()));
}

}  // namespace

// FileOfRun() gets only the run and the option texts, so the panel's step is added afterwards; 0
// means the panel is closed.
SceneFile SceneOfWindow(SceneHost& window) {
  SceneFile file = FileOfRun(window.readControls(), window.optionTexts());
  file.schritt = window.shownStep();
  return file;
}

void OpenScene(SceneHost& window, const QString& path) {
  QByteArray bytes;
  if (const auto failure = ReadBoundedFile(path, kMaxSceneFileBytes, bytes)) {
    ShowMessageBox(window.dialogParent(), NotOpenedMessage(path, *failure));
    return;
  }
  OpenedScene opened;
  try {
    // The view borrows the memory of `bytes`, which therefore has to live through the call. Only
    // SceneFileError is turned into a message here; other exceptions go on to the caller.
    opened =
        ReadSceneFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      window.readControls(), CurrentNumberLocale());
  } catch (const SceneFileError& e) {
    ShowMessageBox(window.dialogParent(), NotOpenedMessage(path, QString::fromUtf8(e.what())));
    return;
  }
  // The host judges the parsed file, so it can be asked only after reading succeeded. An empty
  // answer means no objection.
  if (const std::string refusal = window.openRefusal(opened.file); !refusal.empty()) {
    ShowMessageBox(window.dialogParent(), NotOpenedMessage(path, QString::fromStdString(refusal)));
    return;
  }
  // Everything checked and the construction tried: only now does anything change.
  window.showRun(opened.run, opened.file.optionen);
  window.showStepsAt(opened.file.schritt);
}

// A '#' alone is not enough, as file names may contain one: the part from '#' on must also yield a
// scene value. Otherwise OpenSceneAtStart() takes the text for a path.
bool IsSceneLink(const QString& text) {
  const qsizetype hash = text.indexOf('#');
  return hash >= 0 && ParseLinkFragment(text.mid(hash).toStdString()).szene.has_value();
}

// The fragment is cut with its '#' included. An address without '#' or without a scene value is
// not turned away here but handed on to ReadSceneLink().
void OpenSceneLink(SceneHost& window, const QString& address) {
  const qsizetype hash = address.indexOf('#');
  const LinkFragment fragment =
      ParseLinkFragment(hash < 0 ? std::string() : address.mid(hash).toStdString());
  OpenedScene opened;
  try {
    opened =
        ReadSceneLink(fragment.szene.value_or(""), window.readControls(), CurrentNumberLocale());
  } catch (const SceneFileError& e) {
    ShowMessageBox(window.dialogParent(), QString::fromStdString(LinkNotOpenedMessage(e.what())));
    return;
  }
  if (const std::string refusal = window.openRefusal(opened.file); !refusal.empty()) {
    ShowMessageBox(window.dialogParent(), QString::fromStdString(LinkNotOpenedMessage(refusal)));
    return;
  }
  // The step counts within the opened scene, so the run has to be in place before it is shown.
  window.showRun(opened.run, opened.file.optionen);
  window.showStepsAt(opened.file.schritt);
}

QString SceneLinkOfWindow(SceneHost& window) {
  return QString::fromStdString(SceneLinkAddress(SPIEGEL_PAGE_ADDRESS, SceneOfWindow(window)));
}

// Entry 0 is the program's name, entry 1 the file or link; further arguments are ignored.
// HandleErrors() also covers exceptions that the two openers do not catch themselves.
void OpenSceneAtStart(SceneHost& window, const QStringList& arguments) {
  if (arguments.size() < 2) return;  // nothing asked for: the built-in defaults
  HandleErrors(window.dialogParent(), [&] {
    if (IsSceneLink(arguments.at(1))) {
      OpenSceneLink(window, arguments.at(1));
    } else {
      OpenScene(window, arguments.at(1));
    }
  });
}

void OpenSceneDialog(SceneHost& window) {
  const auto path = AskFileName(window.dialogParent(), QString::fromUtf8("Szene öffnen"),
                                {kFilter, "Alle Dateien (*)"}, QFileDialog::AcceptOpen);
  if (path) OpenScene(window, *path);
}

void SaveSceneAs(SceneHost& window) {
  // The scene is taken before the file dialog opens, so the file holds the state at the moment of
  // the command, and an exception while reading the controls comes before any question.
  const QByteArray text = QByteArray::fromStdString(WriteSceneFile(SceneOfWindow(window)));
  auto path = AskFileName(window.dialogParent(), "Szene speichern unter", {kFilter},
                          QFileDialog::AcceptSave);
  if (!path) return;
  // "a" becomes "a.spiegel" and "a.txt" becomes "a.txt.spiegel", while "A.SPIEGEL" stays as it is.
  if (!path->endsWith(".spiegel", Qt::CaseInsensitive)) *path += ".spiegel";
  if (const auto failure = WriteWholeFile(*path, text)) {
    ShowMessageBox(window.dialogParent(), NotSavedMessage(*path, *failure));
  }
}

}  // namespace spiegel
