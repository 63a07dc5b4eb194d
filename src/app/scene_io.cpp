#include "scene_io.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app_error.h"
#include "file_io.h"
#include "file_messages.h"
#include "main_window.h"
#include "modal_seam.h"
#include "options_dialog.h"
#include "picture_box.h"
#include "qt_ports.h"
#include "scene_trial.h"
#include "step_window.h"

namespace spiegel {

namespace {

const char kFilter[] = "Spiegelung-Szene (*.spiegel)";

QString NotOpenedMessage(const QString& path, const QString& reason) {
  return QString::fromStdString(SceneNotOpenedMessage(path.toStdString(), reason.toStdString()));
}

}  // namespace

SceneFile SceneOfWindow(const MainWindow& window) {
  SceneFile file;
  const auto& fields = window.options().fields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    file.optionen[i] = fields[i]->text().toStdString();
  file.winkel = window.eWinkel()->text().toStdString();
  file.anzahl = window.reflectionCount();
  file.virtuellePunkte = window.cbvirtPkt()->isChecked();
  file.hilfslinien = window.cbHilfslinien()->isChecked();
  file.strahlengaenge = window.rgItem(1)->isChecked() ? PathChoice::Single : PathChoice::All;
  file.farben = window.palette();
  const ViewTransform view = window.view();
  file.x0 = view.x0;
  file.y0 = view.y0;
  file.scale = view.scale;
  if (window.stepWindow().isVisible()) file.schritt = window.stepWindow().chosen();
  return file;
}

void OpenScene(MainWindow& window, const QString& path) {
  QByteArray bytes;
  if (const auto failure = ReadBoundedFile(path, kMaxSceneFileBytes, bytes)) {
    ShowMessageBox(&window, NotOpenedMessage(path, *failure));
    return;
  }
  OpenedScene opened;
  try {
    opened = ReadSceneFile(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), window.scene(),
        CurrentNumberLocale(), window.picture()->width(), window.picture()->height());
  } catch (const SceneFileError& e) {
    ShowMessageBox(&window, NotOpenedMessage(path, QString::fromUtf8(e.what())));
    return;
  }
  const SceneFile& file = opened.file;
  Scene& scene = opened.scene;
  // Everything checked and the construction tried: only now does anything change.
  const auto& fields = window.options().fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i]->setText(QString::fromStdString(file.optionen[i]));
  }
  window.scene() = std::move(scene);
  window.eWinkel()->setText(QString::fromStdString(file.winkel));
  window.setReflectionCount(file.anzahl);
  window.cbvirtPkt()->setChecked(file.virtuellePunkte);
  window.cbHilfslinien()->setChecked(file.hilfslinien);
  window.cbHilfslinien()->setEnabled(file.virtuellePunkte);
  window.rgItem(file.strahlengaenge == PathChoice::Single ? 1 : 0)->setChecked(true);
  window.setPalette(file.farben);
  ViewTransform view = window.view();
  view.x0 = file.x0;
  view.y0 = file.y0;
  view.scale = file.scale;
  window.setView(view);
  window.drawConstruction();
  window.showStepsAt(file.schritt);
}

void OpenSceneAtStart(MainWindow& window, const QStringList& arguments) {
  if (arguments.size() < 2) return;  // nothing asked for: the built-in defaults
  HandleErrors(&window, [&] { OpenScene(window, arguments.at(1)); });
}

void OpenSceneDialog(MainWindow& window) {
  const auto path = AskFileName(&window, QString::fromUtf8("Szene öffnen"),
                                {kFilter, "Alle Dateien (*)"}, QFileDialog::AcceptOpen);
  if (path) OpenScene(window, *path);
}

void SaveSceneAs(MainWindow& window) {
  const QByteArray text = QByteArray::fromStdString(WriteSceneFile(SceneOfWindow(window)));
  auto path = AskFileName(&window, "Szene speichern unter", {kFilter}, QFileDialog::AcceptSave);
  if (!path) return;
  if (!path->endsWith(".spiegel", Qt::CaseInsensitive)) *path += ".spiegel";
  if (const auto failure = WriteWholeFile(*path, text)) {
    ShowMessageBox(&window, NotSavedMessage(*path, *failure));
  }
}

}  // namespace spiegel
