// Start-up: the toolkit set up in German, then the three windows in program order.
#pragma once

#include <QTranslator>
#include <memory>

#include "glob_u.h"

class QApplication;

namespace spiegel {

class TForm1;
class TForm2;
class TdlgOpt;

// German toolkit texts (message box and colour dialog buttons) whatever the user's locale,
// and a font that renders every caption unclipped.
void SetUpToolkit(QApplication& app);

// The program's windows and its scene. The main window owns the other two.
class Program {
 public:
  Program();
  ~Program();

  // Shows the main window, which clears the picture and reads the start values.
  void Show();

  Scene& scene() { return scene_; }
  TForm1& Form1() { return *form1_; }
  TForm2& Form2() { return *form2_; }
  TdlgOpt& dlgOpt() { return *dlgOpt_; }

 private:
  Scene scene_;
  std::unique_ptr<TForm1> form1_;
  TForm2* form2_ = nullptr;
  TdlgOpt* dlgOpt_ = nullptr;
};

}  // namespace spiegel
