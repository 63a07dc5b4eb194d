/*
 * Builds the fixed-size form for the eight start values and takes them into the program. One
 * index, 0 to 7, ties together kOptionFields, kFieldPlaces, fields_, OptionTexts and the field
 * named in a fault, so these orders must stay the same. Both accept() and reject() go through
 * acceptFields(), which closes nothing itself but says whether the dialog may close.
 */
#include "options_dialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "app_error.h"
#include "qt_ports.h"
#include "scene_options.h"

namespace spiegel {

namespace {

// Coordinates count from the group box's corner, not the dialog's. The name becomes the object
// name that field() searches for.
struct Place {
  const char* name;
  int x, y;
};

// Field places inside the group box, in reading order (as kOptionFields).
constexpr Place kFieldPlaces[8] = {
    {"eScheitelX", 80, 24}, {"eScheitelY", 144, 24}, {"eLaenge", 56, 56},  {"eBreite", 144, 56},
    {"eAugeX", 80, 88},     {"eAugeY", 144, 88},     {"ePunktX", 80, 120}, {"ePunktY", 144, 120}};

struct LabelPlace {
  const char* text;
  int x, y;
};

constexpr LabelPlace kLabels[] = {
    {"Scheitel:", 8, 24}, {"X:", 64, 24},   {"Y:", 128, 24},  {"Länge:", 8, 56},
    {"Breite:", 96, 56},  {"Auge:", 8, 88}, {"X:", 64, 88},   {"Y:", 128, 88},
    {"Punkt:", 8, 120},   {"X:", 64, 120},  {"Y:", 128, 120},
};

// Tab order by reading index: eLaenge, eBreite, eScheitelX, eScheitelY, eAuge.., ePunkt..
constexpr int kTabOrder[8] = {2, 3, 0, 1, 4, 5, 6, 7};

}  // namespace

OptionsDialog::OptionsDialog(QWidget* owner, Program& program) : QDialog(owner), program_(program) {
  setObjectName("dlgOpt");
  setWindowTitle("Optionen");
  setFixedSize(301, 189);
  setModal(true);

  auto* bevel = new QFrame(this);
  bevel->setObjectName("Bevel1");
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  bevel->setGeometry(8, 8, 209, 177);

  auto* group = new QGroupBox("Anfangswerte in Pixel:", this);
  group->setObjectName("GroupBox1");
  group->setGeometry(16, 16, 193, 161);
  for (const LabelPlace& l : kLabels) {
    auto* label = new QLabel(l.text, group);
    // Three pixels lower than the edit in the same row, so the text sits about level with it: row
    // 24 puts the label at 27.
    label->move(l.x, l.y + 3);
    label->adjustSize();
  }
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    auto* edit = new QLineEdit(kOptionFields[i].defaultText, group);
    edit->setObjectName(kFieldPlaces[i].name);
    edit->setGeometry(kFieldPlaces[i].x, kFieldPlaces[i].y, 33, 21);
    fields_[i] = edit;
  }

  okButton_ = new QPushButton("OK", this);
  okButton_->setObjectName("OKBtn");
  okButton_->setGeometry(222, 8, 75, 25);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &OptionsDialog::accept);

  // Seven links join the eight fields: 2 to 3, 3 to 0, 0 to 1 and so on up to 6 to 7. The line
  // after the loop leads from field 7 to OK.
  for (int k = 0; k + 1 < 8; ++k) setTabOrder(fields_[kTabOrder[k]], fields_[kTabOrder[k + 1]]);
  setTabOrder(fields_[kTabOrder[7]], okButton_);
  fields_[2]->setFocus();  // eLaenge at the first opening; later where the user left it
}

// The search is recursive, which it must be since the edits are children of the group box. An
// unknown name gives null.
QLineEdit* OptionsDialog::field(const char* name) const {
  return findChild<QLineEdit*>(name);
}

OptionTexts OptionsDialog::texts() const {
  OptionTexts texts;
  for (std::size_t i = 0; i < fields_.size(); ++i) texts[i] = fields_[i]->text().toStdString();
  return texts;
}

// Only fills the edits: nothing is checked, and the program learns of the texts in acceptFields().
void OptionsDialog::setTexts(const OptionTexts& texts) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    fields_[i]->setText(QString::fromStdString(texts[i]));
  }
}

// canClose is assigned last in the lambda, so an exception before that leaves it false and the
// dialog stays open.
bool OptionsDialog::acceptFields() {
  bool canClose = false;
  HandleErrors(this, [&] {
    const OptionTexts typed = texts();
    const auto fault = AcceptOptionFields(program_.run().scene, typed, CurrentNumberLocale());
    if (fault) {
      // On a fault the typed texts stay in the fields. The focus goes to the faulty field after
      // the message, so the user can correct it at once.
      BoxMessages(this).ShowMessage(fault->message);
      fields_[fault->field]->setFocus(Qt::OtherFocusReason);
    } else {
      // The texts go in before Commit() so that the history entry holds them, and the signal comes
      // last so that its receivers find the program up to date.
      program_.SetOptionTexts(typed);
      program_.Commit();
      emit textsTaken();
    }
    canClose = !fault;
  });
  return canClose;
}

void OptionsDialog::accept() {
  if (acceptFields()) QDialog::accept();
}

// Ends in QDialog::accept() as well, so a modal run never returns Rejected by this way. With a
// faulty field the close box leaves the dialog open.
void OptionsDialog::reject() {
  if (acceptFields()) QDialog::accept();
}

// Centred on the screen at every showing, not over the main window as dialogs are by default;
// once more after showing, when the frame's size is known.
void OptionsDialog::setVisible(bool visible) {
  if (visible) centreOnScreen();
  QDialog::setVisible(visible);
  if (visible) centreOnScreen();
}

// Half the frame is taken off the centre: a 301 by 189 frame on a free area of 1920 by 1080 at the
// origin goes to (809, 445).
void OptionsDialog::centreOnScreen() {
  const QWidget* owner = parentWidget();
  const QRect area = (owner ? owner->screen() : screen())->availableGeometry();
  const QRect frame = frameGeometry();
  move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

// QDialog would turn Escape into reject(), which here takes the fields. Other keys pass on, so
// Enter still presses the default button.
void OptionsDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;  // Escape does nothing: there is no cancel
  QDialog::keyPressEvent(event);
}

}  // namespace spiegel
