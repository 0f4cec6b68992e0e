// The medical-record window: nine sections, phrases, record templates, save and print.
#include "clinical/MedicalRecordWindow.h"

#include "clinical/TemplatesWindow.h"
#include "clinical/service/RecordEditing.h"
#include "clinical/service/TemplateTexts.h"
#include "printing/service/PrintJob.h"
#include "text/Blank.h"
#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/InputTarget.h"
#include "ui/OneLineTextBox.h"
#include "ui/SpacedText.h"
#include "ui/TextBoxHelpers.h"

#include <QEvent>

namespace clinical {
namespace {

// Each list item keeps its template row id under this role, so a click looks the row up again
// instead of trusting the shown name.
constexpr int kRowRole = Qt::UserRole;
// Twips: the header box's width, and the left and width shared by every section box in Frame1.
constexpr double kHeaderWidth = 6975;
constexpr double kBoxLeft = 1080;
constexpr double kBoxWidth = 5955;

// The file keeps CRLF breaks and the boxes LF: "a\nb" is stored as "a\r\nb" and shown back as
// "a\nb"; a lone "\r" in stored text is left as it is.
QString stored(QString shown) { return shown.replace(u'\n', QStringLiteral("\r\n")); }
QString shown(QString stored) { return stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

const QStringList kSectionCaptions = {QStringLiteral("主  诉："), QStringLiteral("现病史："), QStringLiteral("既往史："),
                                      QStringLiteral("个人史："), QStringLiteral("过敏史："), QStringLiteral("体  检："),
                                      QStringLiteral("辅  检："), QStringLiteral("诊  断："), QStringLiteral("处  理：")};

// Top and height of each section box inside Frame1, in twips.
struct BoxRow {
  double top, height;
};
// Each box starts 60 twips below the one above: 240 + 360 + 60 = 660, then 660 + 1080 + 60 = 1800;
// the last ends at 5040 + 1800 = 6840, inside Frame1's height of 7000.
constexpr BoxRow kBoxRows[kRecordSections] = {{240, 360},   {660, 1080}, {1800, 360}, {2220, 360}, {2640, 360},
                                              {3060, 1080}, {4200, 360}, {4620, 360}, {5040, 1800}};

// 现病史, 体检 and 处理 take several lines; the other sections are one line each.
constexpr bool isOneLineSection(int section) { return section != kIllness && section != kExam && section != kTreatment; }

}  // namespace

MedicalRecordWindow::MedicalRecordWindow(ui::Session& session) : ui::Window(QString::fromLatin1(kName)), session_(session) {
  setWindowTitle(QStringLiteral("门诊病历"));
  setClientSize(10395, 7800);

  // The header box, right of the working area: the template of the printed header.
  Picture1 = ui::make<QFrame>(this, "Picture1", {10680, 0, kHeaderWidth, 2100});
  QFont title(QStringLiteral("宋体"));
  title.setPointSizeF(18);
  title.setBold(true);
  QFont plain(QStringLiteral("宋体"));
  plain.setPointSizeF(11.25);
  // The header labels and its two rules take their places from the printed design, so the
  // on-screen header lines up with the printout; recordSheet copies the labels' texts and left
  // edges back.
  const printing::RecordSheet design = printing::designedRecordSheet();
  for (int i = 0; i < printing::kRecordHeaderLabels; ++i) {
    const printing::SheetText& d = design.labels[i];
    QLabel* label = Label2.make(i, Picture1, {d.left, d.top});
    label->setFont(i == 0 ? title : plain);
  }
  for (int i = 0; i < 2; ++i) {
    ui::Line* line = Line1.make(i, Picture1, {});
    const printing::SheetLine& d = design.rules[i];
    line->setEnds(d.x1, d.y1, d.x2, d.y2);
  }

  List2 = ui::make<QListWidget>(this, "List2", {120, 420, 2520, 3000});
  ui::spaceListRows(List2);
  auto* heading0 = ui::make<QLabel>(this, "Label24_0", {120, 120}, QStringLiteral("病历模板"));
  ui::setCaption(heading0, List2);
  Text1 = ui::make<QLineEdit>(this, "Text1", {720, 3600, 1920, 360});
  auto* search = ui::make<QLabel>(this, "Label1", {120, 3660}, QStringLiteral("搜索"));
  ui::setCaption(search, Text1);
  List1 = ui::make<QListWidget>(this, "List1", {120, 4380, 2520, 2640});
  ui::spaceListRows(List1);
  auto* heading1 = ui::make<QLabel>(this, "Label24_1", {120, 4080}, QStringLiteral("插入常用语"));
  ui::setCaption(heading1, List1);

  Frame1 = ui::make<QGroupBox>(this, "Frame1", {2820, 0, 7455, 7000});
  QFont treatment(QStringLiteral("宋体"));
  treatment.setPointSizeF(10.5);
  for (int i = 0; i < kRecordSections; ++i) {
    const ui::Place place{kBoxLeft, kBoxRows[i].top, kBoxWidth, kBoxRows[i].height};
    // One-line sections use OneLineTextBox; the others are plain boxes with spaced lines.
    QPlainTextEdit* box =
        isOneLineSection(i) ? Text2.makeAs<ui::OneLineTextBox>(i, Frame1, place) : Text2.make(i, Frame1, place);
    box->setFont(i == kTreatment ? treatment : plain);
    box->setVerticalScrollBarPolicy(i == kTreatment ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!isOneLineSection(i)) ui::spaceTextLines(box);
    // The window's eventFilter notes which section box last took focus, and List1_Click inserts
    // phrases there.
    box->installEventFilter(this);
    // A stored line break that a one-line box shows as a blank is kept until the box is edited.
    connect(box, &QPlainTextEdit::textChanged, this, [this, i] {
      // Once the text differs from its shown form, the kept stored form is dropped and sections()
      // stores the box text instead.
      if (keptWhole_[i] && Text2[i]->toPlainText() != keptWhole_[i]->shown) keptWhole_[i].reset();
    });
    ui::declareInputTarget(session_.padTarget, box, text::InputKind::Frequency);
    // The section captions take Label2 indexes from 7 up, after the header labels that Form_Load
    // fills at 0 to 6.
    QLabel* caption = Label2.make(7 + i, Frame1, {120, kBoxRows[i].top + 60}, kSectionCaptions[i]);
    ui::setCaption(caption, box);
  }
  // Enter and Tab in a one-line section go on to the next section in record order.
  for (int i = 0; i + 1 < kRecordSections; ++i) setTabOrder(Text2[i], Text2[i + 1]);

  const std::pair<QPushButton**, std::pair<const char*, QString>> buttons[] = {
      {&Command5, {"Command5", QStringLiteral("编辑常用语")}},   {&Command6, {"Command6", QStringLiteral("保存为病历模板")}},
      {&Command4, {"Command4", QStringLiteral("删除病历模板")}}, {&Command2, {"Command2", QStringLiteral("引用处方")}},
      {&Command1, {"Command1", QStringLiteral("打印病历")}},     {&Command3, {"Command3", QStringLiteral("保  存")}}};
  // Buttons are 1600 wide and 1700 apart from left 120, so the sixth starts at 8620 and ends at
  // 10220, inside the client width of 10395.
  double left = 120;
  for (const auto& [control, named] : buttons) {
    *control = ui::make<QPushButton>(this, QString::fromLatin1(named.first), {left, 7140, 1600, 480}, named.second);
    left += 1700;
  }
  connect(Command1, &QPushButton::clicked, this, &MedicalRecordWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &MedicalRecordWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &MedicalRecordWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &MedicalRecordWindow::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &MedicalRecordWindow::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &MedicalRecordWindow::Command6_Click);
  ui::declareInputTarget(session_.padTarget, Text1, text::InputKind::Frequency);
  connect(Text1, &QLineEdit::textChanged, this, &MedicalRecordWindow::Text1_Change);
  connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
  connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
}

// Null when the window has no registry or the registry yields no prescription link; every caller
// checks for that.
links::PrescriptionLink* MedicalRecordWindow::link() const {
  if (!registry()) return nullptr;
  return registry()->findAs<links::PrescriptionLink>();
}

// Each step opens its own TemplateLibrary on the main file; failures are reported under "数据库操作失败",
// and Command6_Click reads the returned bool as whether the step ran.
bool MedicalRecordWindow::withTemplates(const std::function<void(TemplateLibrary&)>& step) {
  return ui::runGuarded(session_.dialogs, QStringLiteral("数据库操作失败"), [&] {
    TemplateLibrary templates(session_.state.mainDbPath);
    step(templates);
  });
}

void MedicalRecordWindow::Form_Load() {
  placeOnMainWindow();
  Label2[0]->setText(recordTitle(session_.settings.values().unitName));
  Label2[0]->adjustSize();
  // The title is sized to its text first, so it is centred across the header box.
  Label2[0]->move((Picture1->width() - Label2[0]->width()) / 2, Label2[0]->y());
  links::PrescriptionLink* p = link();
  // Without a prescription window the header fields are empty and the record is split from an
  // empty text.
  const links::PrescriptionHeader header = p ? p->prescriptionHeader() : links::PrescriptionHeader();
  Label2[1]->setText(visitTimeCaption(p ? p->prescriptionSerial() : QString()));
  Label2[2]->setText(QStringLiteral("姓名：") + header.name);
  Label2[3]->setText(QStringLiteral("性别：") + header.sex);
  Label2[4]->setText(QStringLiteral("年龄：") + header.age);
  Label2[5]->setText(QStringLiteral("科别：") + header.department);
  Label2[6]->setText(QStringLiteral("住址/电话：") + header.address);
  for (int i = 1; i < printing::kRecordHeaderLabels; ++i) Label2[i]->adjustSize();
  if (!header.name.isEmpty()) setWindowTitle(QStringLiteral("门诊病历 - ") + header.name);
  fillBoxes(splitMedicalRecord(p ? p->currentRecordText() : QString(), header.diagnosis));
  fillPhrases();
  fillTemplates();
}

void MedicalRecordWindow::fillBoxes(const SectionFill& fill) {
  for (int i = 0; i < kRecordSections; ++i) {
    // A section the fill leaves without a value keeps what its box holds, so a template missing a
    // section does not clear it.
    if (!fill[i]) continue;
    if (!isOneLineSection(i)) {
      Text2[i]->setPlainText(shown(*fill[i]));
      continue;
    }
    // A one-line section stored with line breaks shows them as blanks and goes back
    // as it was stored unless the user changes it.
    const QString line = ui::asOneLine(*fill[i]);
    keptWhole_[i].reset();
    Text2[i]->setPlainText(line);
    // The stored text is kept beside the shown line, so sections() can hand it back unchanged
    // while the box is untouched.
    if (line != *fill[i]) keptWhole_[i] = KeptSection{*fill[i], line};
  }
}

RecordSections MedicalRecordWindow::sections() const {
  RecordSections s;
  // Each section gives its kept stored form when there is one, else the box text with LF turned
  // back into CRLF.
  for (int i = 0; i < kRecordSections; ++i) s[i] = keptWhole_[i] ? keptWhole_[i]->stored : stored(Text2[i]->toPlainText());
  return s;
}

void MedicalRecordWindow::Form_Unload() {
  // Closing hands the record back to an open prescription window without saving it; only 保存 also
  // calls saveWithRecord.
  if (links::PrescriptionLink* p = link()) p->setCurrentRecordText(joinMedicalRecord(sections()));
}

void MedicalRecordWindow::Command3_Click() {
  links::PrescriptionLink* p = link();
  if (!p) {
    session_.dialogs.message(QStringLiteral("处方窗口未打开，病历无法保存！"));
    return;
  }
  p->setCurrentRecordText(joinMedicalRecord(sections()));
  p->saveWithRecord();
}

void MedicalRecordWindow::Command2_Click() {
  links::PrescriptionLink* p = link();
  if (!p) return;
  QPlainTextEdit* box = Text2[kTreatment];
  QTextCursor cursor = box->textCursor();
  // The prescription's lines replace the treatment box's selection, or go in at the caret, and the
  // caret is put where insertLines reports.
  const EditedText edited =
      insertLines(box->toPlainText(), cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(),
                  prescriptionLines(p->prescriptionText()), QStringLiteral("\n"));
  box->setPlainText(edited.text);
  cursor = box->textCursor();
  cursor.setPosition(edited.caret);
  box->setTextCursor(cursor);
}

// The phrase list is filtered by the search box and refilled on every change of it through
// Text1_Change.
void MedicalRecordWindow::fillPhrases() {
  List1->clear();
  withTemplates([this](TemplateLibrary& templates) {
    for (const auto& row : templates.search(kPhraseKind, Text1->text()))
      (new QListWidgetItem(row.name, List1))->setData(kRowRole, row.rowid);
  });
}

void MedicalRecordWindow::fillTemplates() {
  List2->clear();
  withTemplates([this](TemplateLibrary& templates) {
    for (const auto& row : templates.ofKindByName(kRecordTemplateKind))
      (new QListWidgetItem(row.name, List2))->setData(kRowRole, row.rowid);
  });
}

void MedicalRecordWindow::Text1_Change() { fillPhrases(); }

void MedicalRecordWindow::List1_Click() {
  QListWidgetItem* item = List1->currentItem();
  // Nothing is inserted until some section box has taken focus.
  if (!item || !LastSectionBox) return;
  std::optional<TemplateRow> row;
  // The row is read again by id; one deleted since the list was filled inserts nothing.
  withTemplates([&](TemplateLibrary& templates) { row = templates.row(item->data(kRowRole).toLongLong()); });
  if (!row) return;
  const bool oneLine = qobject_cast<ui::OneLineTextBox*>(LastSectionBox.data()) != nullptr;
  // A one-line box gets the phrase with its breaks shown as blanks, a multi-line box with LF
  // breaks.
  LastSectionBox->insertPlainText(oneLine ? ui::asOneLine(row->content) : shown(row->content));
  LastSectionBox->setFocus();
}

void MedicalRecordWindow::List2_Click() {
  QListWidgetItem* item = List2->currentItem();
  if (!item) return;
  std::optional<TemplateRow> row;
  withTemplates([&](TemplateLibrary& templates) { row = templates.row(item->data(kRowRole).toLongLong()); });
  // A template deleted since the list was filled is reported and the list refreshed.
  if (!row) {
    session_.dialogs.message(QStringLiteral("该病历模板已被删除！"));
    fillTemplates();
    return;
  }
  // Only the sections the template provides replace what the boxes hold.
  fillBoxes(splitRecordTemplate(row->content));
}

void MedicalRecordWindow::Command6_Click() {
  const QString name = session_.dialogs.inputText(QStringLiteral("请输入疾病名称："), QStringLiteral("保存为病历模板"));
  // An empty answer saves nothing.
  if (name.isEmpty()) return;
  RecordTemplateSave outcome = RecordTemplateSave::Saved;
  // When the library step fails, the failure has already been shown and the list is not refilled.
  if (!withTemplates([&](TemplateLibrary& templates) {
        outcome = templates.saveRecordTemplate(name, sections(), session_.services.serials(), session_.services.strokes());
      }))
    return;
  if (outcome == RecordTemplateSave::ComplaintMissing) session_.dialogs.message(kComplaintMissingMessage);
  if (outcome == RecordTemplateSave::MarkInSection) session_.dialogs.message(kTemplateMarkMessage);
  fillTemplates();
}

void MedicalRecordWindow::Command4_Click() {
  QListWidgetItem* item = List2->currentItem();
  bool deleted = false;
  // A template is deleted only when the current item is also selected.
  if (item && item->isSelected())
    withTemplates([&](TemplateLibrary& templates) { deleted = templates.remove(item->data(kRowRole).toLongLong()); });
  fillTemplates();
  // The record being written is emptied only when a template was actually deleted.
  if (deleted)
    for (int i = 0; i < kRecordSections; ++i) Text2[i]->clear();
}

void MedicalRecordWindow::Command5_Click() {
  ui::WindowRegistry* windows = registry();
  // After this unload only the local windows pointer is used, never a member of this window.
  windows->unload(QString::fromLatin1(kName));  // stores the record; this window is gone after it
  windows->unload(QString::fromLatin1(links::TemplatesLink::kName));
  windows->get<links::TemplatesLink>().chooseCategory(kPhraseOption);
  windows->bringForward(QString::fromLatin1(links::TemplatesLink::kName));
}

printing::RecordSheet MedicalRecordWindow::recordSheet() const {
  // The print starts from the designed layout and overrides the labels' texts and left edges with
  // the screen's, so a centred title prints where it is shown.
  printing::RecordSheet sheet = printing::designedRecordSheet();
  for (int i = 0; i < printing::kRecordHeaderLabels; ++i) {
    sheet.labels[i].text = Label2[i]->text();
    sheet.labels[i].left = ui::twips(Label2[i]->x());
  }
  const auto s = sections();
  // The sections print in their stored form, kept breaks included.
  for (int i = 0; i < kRecordSections; ++i) sheet.sections[i] = s[i];
  sheet.wideBox.width = ui::TextBoxWrapWidth(Text2[kIllness]);
  sheet.treatmentBox.width = ui::TextBoxWrapWidth(Text2[kTreatment]);
  const settings::SettingsValues& values = session_.settings.values();
  sheet.topMargin = values.recordTop;
  sheet.leftMargin = values.recordLeft;
  sheet.portrait = values.portrait;
  // The physician is printed only while a prescription window is open.
  if (links::PrescriptionLink* p = link()) sheet.physician = p->prescriptionHeader().physician;
  return sheet;
}

void MedicalRecordWindow::Command1_Click() {
  const printing::RecordSheet sheet = recordSheet();
  // A device factory in devices_ takes the place of the system default printer when it is set.
  std::unique_ptr<printing::PrintDevice> device =
      devices_ ? devices_() : std::make_unique<printing::PrinterDevice>(printing::systemDefaultPrinter);
  printing::runPrint(*device, session_.dialogs,
                     [&](printing::PrintSurface& surface) { printing::printMedicalRecord(surface, sheet); });
}

bool MedicalRecordWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QPlainTextEdit*>(watched)) {
      // The filter is installed on the section boxes in the constructor, so the last focused
      // section box becomes the target of phrase insertion.
      LastSectionBox = box;
    }
  return ui::Window::eventFilter(watched, event);
}

}  // namespace clinical
