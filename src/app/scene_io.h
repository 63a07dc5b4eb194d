// "Szene öffnen…" and "Szene speichern unter…": the main window's controls, the option texts,
// the palette and the view to and from a scene file.
#pragma once

#include <QString>
#include <QStringList>

#include "scene_file.h"

namespace spiegel {

class MainWindow;

// What the controls hold now, texts as typed.
SceneFile SceneOfWindow(const MainWindow& window);

// Reads and checks the file, then sets every control and draws as "Zeichnen" would. A refused
// file leaves everything as it was and shows a message naming the file and the fault.
void OpenScene(MainWindow& window, const QString& path);

// `spiegelung FILE`: the program's arguments (the program's name first); with a file, its
// scene is opened as by the menu, a failure shown in a message box.
void OpenSceneAtStart(MainWindow& window, const QStringList& arguments);

// The two menu commands: ask for a file, then open or save.
void OpenSceneDialog(MainWindow& window);
void SaveSceneAs(MainWindow& window);

}  // namespace spiegel
