// Building the prescription window's controls from its layout tables.
#include "prescription/PrescriptionWindow.h"
#include "platform/WebPages.h"
#include "prescription/PrescriptionSheet.h"
#include "prescription/PrescriptionWindowLayout.h"
#include "prescription/PricedGridView.h"
#include "prescription/service/CatalogSearch.h"
#include "prescription/service/Composition.h"
#include "prescription/service/PrintedPrescription.h"
#include "printing/PrescriptionPrints.h"
#include "ui/ControlEvents.h"
#include "ui/ControlTable.h"
#include "ui/Controls.h"
#include "ui/FocusAndKeys.h"
#include "ui/Fonts.h"
#include "ui/InputTarget.h"
#include "ui/SpacedText.h"

namespace prescription {

using namespace layout;

namespace {

using ui::makeButtons;
using ui::makePanel;
using ui::paint;
using ui::setTextColour;

}  // namespace

// Frame1 holds the toolbar. toolbar_ builds the picture buttons from kToolButtons, and each
// button's release goes to Label18_MouseUp with its index, so a click during a copy can still wait
// there. The separators are upright lines at the x values in kToolbarSeparators, from 180 to 660
// down the frame, and each takes the designed name at its own index.
void PrescriptionWindow::buildToolbar() {
  auto* Frame1 = ui::make<QFrame>(this, "Frame1", {60, 0, 14900, 795});
  toolbar_.make(Frame1, kToolButtons, kToolButtonTop, kToolButtonHeight, ui::Look::font(ui::kSongTi, 9).fitted(),
                [this](int index) { Label18_MouseUp(index); });
  // Named as designed: the three separators are Line1, Line4 and Line5.
  const char* separatorNames[] = {"Line1", "Line4", "Line5"};
  ui::ControlArray<ui::Line> separators{QStringLiteral("ToolbarLine")};
  for (int i = 0; i < static_cast<int>(kToolbarSeparators.size()); ++i) {
    const double x = kToolbarSeparators[i];
    ui::setControlName(ui::makeLine(separators, Frame1, {i, x, 180, x, 660, kSeparatorGrey}),
                       QString::fromLatin1(separatorNames[i]));
  }
}

// Both panels get their behaviour as callbacks into the model. The drug search reads its listing
// and category from the model, hands a picked entry to pickDrug, and hides the header suggestion
// lists when a search starts.
void PrescriptionWindow::buildLeftPanel() {
  drugSearch_.build(this, Label8,
                    {.listing = [this](const CatalogQuery& query) { return model_.listing(query); },
                     .category = [this] { return model_.category(); },
                     .categoryClicked = [this](int index) { model_.chooseCategory(index); },
                     .picked = [this](const ListEntry& entry) { pickDrug(entry); },
                     .searching = [this] { hideSuggestionLists(); }});
  // A list that cannot be read stays empty, as it always has; the next query tries again.
  history_.build(this, Label8,
                 {.search = [this] { model_.listHistory(); },
                  .today = [this] { model_.listToday(); },
                  .dayBefore = [this] { model_.listDayBefore(); },
                  .dayAfter = [this] { model_.listDayAfter(); },
                  .patientHistory = [this] { model_.listPatientHistory(); },
                  .searchTyped = [this](const QString& search) { model_.typeHistorySearch(search); },
                  .rangeTyped =
                      [this](const HistoryWindow& boxes) {
                        // While the window fills its controls from the model, the date boxes
                        // change because the model changed them; passing those changes back would
                        // write the model's own values into it again.
                        if (!filling_) model_.setHistoryBoxes(boxes);
                      },
                  .chosen = [this](int row) { loadFromHistory(row); },
                  .popupChosen = [this](HistoryPanel::PopupChoice choice) { answerHistoryPopup(choice); }});
}

// The pricing, dispensing and undo buttons each run one model command and report its message
// through showOutcome. The help button only opens the pricing help page.
void PrescriptionWindow::buildRightPanel() {
  makeButtons(this,
              {
                  {"Command4", u"自动划价", {9900, 4320, 1035, 330}, [this] { showOutcome(model_.priceSaveAndList()); }},
                  {"Command14", u"发药", {10980, 4320, 1095, 330}, [this] { showOutcome(model_.dispense()); }},
                  {"Command9", u"撤消发药", {12120, 4320, 1095, 330}, [this] { showOutcome(model_.undoDispense()); }},
                  {"Command13",
                   u"自动划价帮助",
                   {13680, 4320, 1275, 330},
                   [this] { platform::openWebPage(session_.dialogs, platform::WebPage::PricingHelp); }},
              });

  // Label13 is the coloured bar that the symptom and search captions stand on.
  ui::makeLabel(this, "Label13", {9900, 4740, 1530, 300}, {}, ui::Look().filled(kSymptomBar));
  // The search caption goes into Label8 at index 3. Every Label8 click runs Label8_Click, so a
  // click on this caption also continues the symptom enumeration in Text10.
  Text11 =
      ui::makeCaptionedBox(Label8, this,
                           {3, {11520, 4800, 900, 180}, QStringLiteral("拼音码搜索"), "Text11", {12480, 4725, 2475, 315}});
  // The symptoms' caption stands on the bar left of the search caption.
  ui::ControlArray<QLabel> Label31{QStringLiteral("Label31")};
  // Text10's caption is in its own array, Label31, and not in Label8. A click on it therefore
  // leaves the symptoms text as it is.
  Text10 = ui::makeCaptionedBox<QPlainTextEdit>(
      Label31, this,
      {2, {10380, 4800}, QStringLiteral("主要症状"), "Text10", {9900, 5100, 5055, 1095}, ui::Look().coloured(Qt::white)});
  Text10->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  Label5 = ui::makeLabel(this, "Label5", {12180, 5160, 1575, 375}, {}, ui::Look().hiddenAtFirst());
  const std::vector<QPushButton*> hidden =
      makeButtons(this, {
                            // Reached by code only.
                            {"Command20", u"新建", {9960, 5160, 735, 315}, [this] { model_.startWithDefaults(); }},
                            {"Command19", u"打印", {10740, 5160, 735, 315}, [this] { printShownSheet(); }},
                            {"Command21", u"保存", {11460, 5160, 735, 315}, [this] { showOutcome(model_.save()); }},
                        });
  // They stay hidden but keep their handlers, so only code can run 新建, 打印 and 保存 through them.
  for (QPushButton* b : hidden) b->hide();

  // The white infusion card holds Label6 as its heading, a double rule under it, and text9 as the
  // card's body.
  QFrame* Picture8 = makePanel(this, "Picture8", {9900, 6240, 5055, 2415}, Qt::white);
  QLabel* Label6 = ui::makeLabel(Picture8, "Label6", {1920, 30, 1050, 210}, QStringLiteral("输液注射卡"),
                                 ui::Look::font(ui::kHeiTi, 10.5));
  // The two rules lie 60 apart, both running from 540 to 4440 across the card.
  const ui::LineRow doubleRule[] = {{0, 540, 300, 4440, 300}, {1, 540, 360, 4440, 360}};
  ui::ControlArray<ui::Line> Line7{QStringLiteral("Line7")};
  ui::makeLines(Line7, Picture8, doubleRule);
  text9 = ui::make<QPlainTextEdit>(Picture8, "text9", {540, 480, 3915, 1755});
  text9->setFrameStyle(QFrame::NoFrame);
  text9->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ui::setCaption(Label6, text9);

  ui::makeLabel(this, "Label3", {10320, 8790, 720, 180}, QStringLiteral("插入用法"), ui::Look().coloured(kBlue));
  Label4 = ui::makeLabel(this, "Label4", {11100, 8760, 1635, 195}, {}, ui::Look().hiddenAtFirst());
  ui::makeLabel(this, "Label21", {12900, 8760, 255, 195}, QStringLiteral("'"), ui::Look().hiddenAtFirst());
  // prints() builds a new PrescriptionPrints for each click, on the device maker if one was set
  // and on the default printer otherwise. The infusion card it prints is made from the model's
  // state at the moment of the click.
  makeButtons(this,
              {
                  {"Command8", u"打印不干胶标签", {11940, 8700, 1575, 330}, [this] { prints().showLabelPrintMessage(); }},
                  {"Command10",
                   u"打印输液卡",
                   {13560, 8700, 1395, 330},
                   [this] { prints().printInfusionCard(infusionCard(model_.state())); }},
              });

  auto* Picture9 = ui::make<QFrame>(this, "Picture9", {9900, 9090, 5055, 375});
  ui::ControlArray<QLabel> Label50{QStringLiteral("Label50")};
  // kRouteCaptions and kRouteLabelLefts are read at the same index. Each label captures its own i,
  // so a click on the third label adds route 2.
  for (int i = 0; i < static_cast<int>(kRouteCaptions.size()); ++i) {
    QLabel* route =
        ui::makeLabel(Label50, Picture9, {i, {kRouteLabelLefts[i], 60}, kRouteCaptions[i], ui::Look().coloured(kBlue)});
    route->setCursor(Qt::PointingHandCursor);
    ui::onClick(route, [this, i] { model_.addRoute(i); });
  }

  // Outside the client area: the drawer sort is reached by code only.
  makeButtons(this, {{"Command12", u"按斗位排序", {16380, 5400, 1155, 330}, [this] { model_.sortByDrawer(); }}});

  // The symptom suggestions open over the symptoms box.
  List8 = ui::make<QListWidget>(this, "List8", {12480, 5040, 2475, 1140});
  // List8 starts hidden. runLookUp shows it when a symptom look-up finds something, even while the
  // window is filling its controls.
  paint(List8, kSymptomCyan);
  ui::spaceListRows(List8);
  List8->hide();
}

// The grid reports typing only in the quantity and price cells, and only when it is not showing a
// grid itself. filling_ also holds back the changes that the window's own filling makes.
void PrescriptionWindow::buildGrid() {
  grid_ = std::make_unique<PricedGridView>(this, [this](int row, int column, const QString& text) {
    if (!filling_) model_.setGridCell(row, column, text);
  });
}

// Tab goes through the sheet's fields in their order and then to the drug search box and the drug
// list, which come last.
void PrescriptionWindow::setTabChain() {
  std::vector<QWidget*> chain = sheet_->fieldsInTabOrder();
  chain.insert(chain.end(), {drugSearch_.searchBox(), drugSearch_.drugList()});
  ui::setTabChain(chain);
}

// Each text control is registered with the session's pad target together with the kind of input it
// takes. The sheet declares its own fields; the search box and the infusion card take drugs, the
// two symptom boxes take symptoms, and the history search takes names.
void PrescriptionWindow::declareInputKinds() {
  ui::PadTarget& target = session_.padTarget;
  sheet_->declareInputKinds(target);
  ui::declareInputTarget(target, drugSearch_.searchBox(), text::InputKind::Drug);
  ui::declareInputTarget(target, text9, text::InputKind::Drug);
  ui::declareInputTarget(target, Text10, text::InputKind::Symptom);
  ui::declareInputTarget(target, Text11, text::InputKind::Symptom);
  ui::declareInputTarget(target, history_.searchBox(), text::InputKind::Name);
}

}  // namespace prescription
