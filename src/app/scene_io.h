// "Szene öffnen…" and "Szene speichern unter…": the main window's controls, the option texts,
// the palette and the view to and from a scene file.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "construction_run.h"
#include "scene_file.h"

class QWidget;

namespace spiegel {

// What the scene files ask of the window that holds the run value.
class SceneHost {
 public:
  virtual ~SceneHost() = default;
  virtual QWidget* dialogParent() = 0;
  // The controls read into the run value, which is returned.
  virtual RunSettings& readControls() = 0;
  // The option fields' texts, as typed.
  virtual OptionTexts optionTexts() const = 0;
  // Takes `run` and the option texts, shows them in every control and draws as "Zeichnen".
  virtual void showRun(const RunSettings& run, const OptionTexts& optionTexts) = 0;
  // Why a scene read from a file or link is not opened (a task runs, or it changes a value a
  // link locks), or empty.
  virtual std::string openRefusal(const SceneFile& file) const = 0;
  // The step the panel "Schritt für Schritt" shows (0: the panel is closed), and showing one.
  virtual int shownStep() const = 0;
  virtual void showStepsAt(int step) = 0;
};

// What the controls hold now, texts as typed.
SceneFile SceneOfWindow(SceneHost& window);

// Reads and checks the file, then sets every control and draws as "Zeichnen" would. A refused
// file (a fault, or the host's refusal) leaves everything as it was and shows a message naming
// the file and the reason.
void OpenScene(SceneHost& window, const QString& path);

// `spiegelung FILE`: the program's arguments (the program's name first); with a file, its
// scene is opened as by the menu, a failure shown in a message box.
void OpenSceneAtStart(SceneHost& window, const QStringList& arguments);

// A scene link ("…#szene=…", as the web page copies it): opened as a file is, every check
// first; a refused one leaves everything as it was and says why.
bool IsSceneLink(const QString& text);
void OpenSceneLink(SceneHost& window, const QString& address);
// The link to what the controls hold now, on the published page's address.
QString SceneLinkOfWindow(SceneHost& window);

// The two menu commands: ask for a file, then open or save.
void OpenSceneDialog(SceneHost& window);
void SaveSceneAs(SceneHost& window);

}  // namespace spiegel
