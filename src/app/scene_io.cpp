#include "scene_io.h"

#include "app_error.h"
#include "file_io.h"
#include "file_messages.h"
#include "modal_seam.h"
#include "qt_ports.h"
#include "scene_file_run.h"
#include "scene_trial.h"

namespace spiegel {

namespace {

const char kFilter[] = "Spiegelung-Szene (*.spiegel)";

QString NotOpenedMessage(const QString& path, const QString& reason) {
  return QString::fromStdString(SceneNotOpenedMessage(path.toStdString(), reason.toStdString()));
}

}  // namespace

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
    opened =
        ReadSceneFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      window.readControls(), CurrentNumberLocale());
  } catch (const SceneFileError& e) {
    ShowMessageBox(window.dialogParent(), NotOpenedMessage(path, QString::fromUtf8(e.what())));
    return;
  }
  // Everything checked and the construction tried: only now does anything change.
  window.showRun(opened.run, opened.file.optionen);
  window.showStepsAt(opened.file.schritt);
}

void OpenSceneAtStart(SceneHost& window, const QStringList& arguments) {
  if (arguments.size() < 2) return;  // nothing asked for: the built-in defaults
  HandleErrors(window.dialogParent(), [&] { OpenScene(window, arguments.at(1)); });
}

void OpenSceneDialog(SceneHost& window) {
  const auto path = AskFileName(window.dialogParent(), QString::fromUtf8("Szene öffnen"),
                                {kFilter, "Alle Dateien (*)"}, QFileDialog::AcceptOpen);
  if (path) OpenScene(window, *path);
}

void SaveSceneAs(SceneHost& window) {
  const QByteArray text = QByteArray::fromStdString(WriteSceneFile(SceneOfWindow(window)));
  auto path = AskFileName(window.dialogParent(), "Szene speichern unter", {kFilter},
                          QFileDialog::AcceptSave);
  if (!path) return;
  if (!path->endsWith(".spiegel", Qt::CaseInsensitive)) *path += ".spiegel";
  if (const auto failure = WriteWholeFile(*path, text)) {
    ShowMessageBox(window.dialogParent(), NotSavedMessage(*path, *failure));
  }
}

}  // namespace spiegel
