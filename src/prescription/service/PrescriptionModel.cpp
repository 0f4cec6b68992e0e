/*
 * Holds one prescription and runs the window's commands on it. Each command builds a Running guard
 * for its whole duration, so a command or edit that arrives meanwhile, say from a question's event
 * loop, is refused. The command's Change bits gather in pending_ and are emitted once when the
 * guard ends. An edit made outside any command emits at once through emitChanged. Saving,
 * dispensing, loading and listing read through the kept connection. After a store, showStored
 * writes the stored number and header back and requery lists the history again. While copy_
 * exists, between beginCopy and finishCopy, picks and storing commands return Busy.
 */
#include "prescription/service/PrescriptionModel.h"

#include "prescription/service/AutomaticPricing.h"
#include "prescription/service/Composition.h"
#include "prescription/service/Dispensing.h"
#include "prescription/service/DrawerSort.h"
#include "prescription/service/GridTotals.h"
#include "prescription/service/InfusionCardText.h"
#include "prescription/service/NewPrescriptionDefaults.h"
#include "prescription/service/PatientPick.h"
#include "prescription/service/PrescriptionLoad.h"
#include "prescription/service/PrescriptionSave.h"
#include "prescription/service/ShownRecord.h"
#include "store/DataFile.h"

#include <utility>

namespace prescription {

// Marks the model busy for one command; the changes the command made are said once, when
// it ends.
class PrescriptionModel::Running {
 public:
  // Only the outermost guard owns running_. A guard built while another command runs sees running_
  // already true, leaves entered_ false, and its destructor neither clears the flag nor emits.
  explicit Running(PrescriptionModel& model) : model_(model), entered_(!model.running_) {
    if (entered_) model_.running_ = true;
  }
  ~Running() {
    if (!entered_) return;
    model_.running_ = false;
    // running_ is cleared and pending_ emptied before the signal. A slot that reacts to changed
    // can then edit or run a command, and it starts from an empty set.
    const unsigned what = std::exchange(model_.pending_, 0u);
    // The sheet's caption follows its layout, except right after a load, which names the
    // stored kind.
    if ((what & Layout) && !std::exchange(model_.captionFromLoad_, false)) model_.sheetCaption_.clear();
    if (what != 0) emit model_.changed(what);
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  // False when another command was already running.
  bool entered() const { return entered_; }

 private:
  PrescriptionModel& model_;
  bool entered_;
};

namespace {

// The reason is always empty here; pick fills it in itself for an unreadable template.
CommandOutcome done(const QString& message = {}) { return {CommandOutcome::Result::Done, message, {}}; }
CommandOutcome declined(const QString& message = {}) { return {CommandOutcome::Result::Declined, message, {}}; }
CommandOutcome failed(const QString& message) { return {CommandOutcome::Result::Failed, message, {}}; }

// Saved maps to Done and Failed to Failed. Every other save result, Gone among them, becomes
// Declined with the save's message.
CommandOutcome outcomeOf(const SaveOutcome& saved) {
  switch (saved.result) {
    case SaveOutcome::Result::Saved:
      return done(saved.message);
    case SaveOutcome::Result::Failed:
      return failed(saved.message);
    default:
      return declined(saved.message);
  }
}

CommandOutcome outcomeOf(const DispenseOutcome& outcome) {
  switch (outcome.result) {
    case DispenseOutcome::Result::Done:
      return done(outcome.message);
    case DispenseOutcome::Result::Failed:
      return failed(outcome.message);
    default:
      return declined(outcome.message);
  }
}

}  // namespace

PrescriptionModel::PrescriptionModel(Workplace workplace, platform::Dialogs& questions, QObject* parent)
    : QObject(parent), workplace_(std::move(workplace)), questions_(questions) {}

PrescriptionModel::~PrescriptionModel() = default;

// mainDb() is asked on every call. When the path changed, a new connection replaces the old one,
// so a reference taken earlier must not be held across calls.
store::KeptConnection& PrescriptionModel::connection() {
  const QString path = workplace_.mainDb();
  if (!connection_ || connection_->path() != path) connection_ = std::make_unique<store::KeptConnection>(path);
  return *connection_;
}

// Inside a command the bits only accumulate; outside one, a zero set emits nothing.
void PrescriptionModel::emitChanged(unsigned what) {
  if (running_)
    pending_ |= what;
  else if (what != 0)
    emit changed(what);
}

QString PrescriptionModel::sheetCaption() const {
  return sheetCaption_.isEmpty() ? sheetModeName(state_.herbal) : sheetCaption_;
}

CommandOutcome PrescriptionModel::busyOutcome() const { return {CommandOutcome::Result::Busy, {}, {}}; }

// ---- Edits ----

FieldChange PrescriptionModel::setHeaderField(int index, const QString& text) {
  // An index outside the header yields an empty FieldChange and changes nothing.
  if (index < 0 || index >= header::kCount) return {};
  // The rules see the field in a copy holding the new text, so the state is untouched until the
  // busy check below.
  HeaderTexts typed = state_.header;
  typed[index] = text;
  FieldChange change = headerFieldChange(index, typed, false);
  // The replacement and the total are taken out of the returned change, since they are applied
  // here and the window must not apply them again.
  const std::optional<QString> replaced = std::exchange(change.replaceText, std::nullopt);
  const std::optional<QString> total = std::exchange(change.total, std::nullopt);
  // An edit arriving while a command runs is refused; its look-up still runs.
  if (running_) return change;
  state_.header[index] = replaced.value_or(text);
  // A field stored exactly as typed is not said, since the window already shows it. Header is said
  // only for a replacement or a changed total.
  unsigned what = replaced ? Header : 0u;
  if (total && state_.header[header::kTotal] != *total) {
    state_.header[header::kTotal] = *total;
    what |= Header;
  }
  emitChanged(what);
  return change;
}

void PrescriptionModel::toggleSex() {
  if (running_) return;
  state_.header[header::kSex] = sexAfterClick(state_.header[header::kSex]);
  emitChanged(Header);
}

void PrescriptionModel::setText(const QString& text) {
  // Equal text returns early, so echoing the window's own text back costs no work.
  if (running_ || state_.text == text) return;
  state_.text = text;
  // Clearing the caret leaves it wherever the user's typing put it.
  caret_.reset();
  const QString card = infusionCardOf(text);
  // Only the infusion card is said. The text came from the window and needs no redisplay.
  if (card == state_.infusionCard) return;
  state_.infusionCard = card;
  emitChanged(InfusionCard);
}

void PrescriptionModel::setInfusionCard(const QString& text) {
  if (!running_) state_.infusionCard = text;
}
void PrescriptionModel::setSymptoms(const QString& text) {
  if (!running_) state_.symptoms = text;
}
void PrescriptionModel::setUsage(const QString& text) {
  if (!running_) state_.usage = text;
}
void PrescriptionModel::setDoses(const QString& text) {
  if (running_) return;
  state_.doses = text;
  // A priced herbal grid follows the count, so that the fee saved and printed and the
  // stock dispensed are those of the count shown.
  if (takeDoseCount(state_)) emitChanged(Grid | Header);
}
void PrescriptionModel::setMedicalRecord(const QString& record) {
  if (!running_) state_.medicalRecord = record;
}

void PrescriptionModel::setGridCell(int row, int column, const QString& text) {
  // Cells outside the grid are ignored. An unchanged cell skips the recalculation.
  if (running_ || row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return;
  if (state_.grid[row][column] == text) return;
  state_.grid[row][column] = text;
  // Amounts and totals are recomputed from the whole grid after each cell edit.
  applyTotals(state_, RecalcTotals(state_.grid));
  // The total under the grid wins over what the fee fields made of the total field.
  state_.header[header::kTotal] = state_.total;
  emitChanged(Grid | Header);
}

void PrescriptionModel::setHistoryBoxes(const HistoryWindow& window) {
  if (!running_) historyWindow_ = window;
}

void PrescriptionModel::typeHistorySearch(const QString& search) {
  if (running_) return;
  // The widened window depends on today's date, so the same search can give a different window on
  // another day.
  historyWindow_ = searchTyped(historyWindow_, search, workplace_.today());
  emitChanged(HistoryBoxes);
}

void PrescriptionModel::setState(const PrescriptionState& state) {
  Running running(*this);
  if (!running.entered()) return;
  state_ = state;
  caret_.reset();
  // The history list and its boxes are left as they were; everything else is redrawn.
  pending_ |= Everything & ~History & ~HistoryBoxes;
}

// ---- Composing ----

DrugListing PrescriptionModel::listing(const CatalogQuery& query) { return runListing(connection(), query); }

void PrescriptionModel::chooseCategory(int index) {
  Running running(*this);
  if (!running.entered() || index < 0 || index >= kCategoryCount) return;
  // The index is kept before applying the click, so later commands use the new category.
  category_ = index;
  const bool wasHerbal = state_.herbal;
  const QString text = state_.text;
  applyCategoryClick(state_, index, *workplace_.serials, workplace_.stationCode());
  unsigned what = Everything & ~History & ~HistoryBoxes & ~MedicalRecord;
  // GridReset is added only when the click switched between herbal and ordinary sheet.
  if (state_.herbal != wasHerbal) what |= GridReset;
  // The card is recomputed only when the click rewrote the text; its bit is already in `what`.
  if (state_.text != text) state_.infusionCard = infusionCardOf(state_.text);
  caret_.reset();
  pending_ |= what;
}

void PrescriptionModel::startWithDefaults() {
  Running running(*this);
  if (!running.entered()) return;
  // Defaults are worked out on a copy, and only the header and number are taken from it.
  PrescriptionState s = state_;
  prescription::startWithDefaults(s, *workplace_.serials, workplace_.stationCode(), workplace_.settings());
  state_.header = s.header;
  state_.number = s.number;
  state_.numberLoadedOrSaved = false;  // a new prescription, whatever number the clock gave
  pending_ |= Header | Number;
}

void PrescriptionModel::afterCommand(const AfterCommand& after) {
  // A new number is a new prescription: its save never takes over a stored record.
  state_.numberLoadedOrSaved = false;
  unsigned what = Everything & ~History & ~HistoryBoxes;
  if (after.gridReset) what |= GridReset;
  caret_.reset();
  pending_ |= what;
}

AfterCommand PrescriptionModel::newPrescription() {
  Running running(*this);
  if (!running.entered()) return {};
  const AfterCommand after =
      prescription::newPrescription(state_, category_, *workplace_.serials, workplace_.stationCode(), workplace_.settings());
  afterCommand(after);
  return after;
}

AfterCommand PrescriptionModel::continuePrescription() {
  Running running(*this);
  if (!running.entered()) return {};
  const AfterCommand after =
      prescription::continuePrescription(state_, category_, *workplace_.serials, workplace_.stationCode());
  afterCommand(after);
  return after;
}

void PrescriptionModel::beginCopy() {
  Running running(*this);
  // A second beginCopy during a copy is ignored, keeping the first copy's data.
  if (!running.entered() || copy_) return;
  copy_ = std::make_unique<CopyInProgress>(prescription::beginCopy(state_, *workplace_.serials, workplace_.stationCode()));
  caret_.reset();
  pending_ |= Everything & ~History & ~HistoryBoxes;
}

void PrescriptionModel::finishCopy() {
  // With no copy under way this returns before taking the guard.
  if (!copy_) return;
  Running running(*this);
  if (!running.entered()) return;
  prescription::finishCopy(state_, *copy_);
  copy_.reset();
  caret_.reset();
  pending_ |= Everything & ~History & ~HistoryBoxes;
}

void PrescriptionModel::applyLayout(const HerbalLayout& layout) {
  // A layout without a summary leaves the old summary as it is.
  if (layout.summary) state_.herbalSummary = *layout.summary;
  state_.text = layout.text;
  caret_ = layout.caret;
  // Layout makes the caption follow the layout when the command ends.
  pending_ |= Text | Layout;
}

CommandOutcome PrescriptionModel::pick(const ListEntry& entry, int selectionStart, int selectionEnd) {
  Running running(*this);
  // While a copy is pending the pick answers Busy, the same as when another command runs.
  if (!running.entered() || copy_) return busyOutcome();
  const QString before = state_.text;
  CommandOutcome outcome = done();
  // Categories below kHerbs add a catalog row, kHerbs adds one herb at the selection, and higher
  // categories insert a stored template.
  if (category_ < kHerbs) {
    const ComposedText composed = pickCatalogRow(state_.text, entry.item, entry.usageItem, state_.herbal);
    state_.text = composed.text;
    caret_ = composed.caret;
    pending_ |= Text;
  } else if (category_ == kHerbs) {
    const HerbPick herb = pickHerb(state_.text, selectionStart, selectionEnd, entry.item, state_.herbal);
    // A herb already in the text is refused before anything changes, so pending_ stays untouched.
    if (herb.duplicate) return declined(kDuplicateHerbMessage);
    if (herb.layout) {
      applyLayout(*herb.layout);
    } else {
      state_.text = herb.result.text;
      caret_ = herb.result.caret;
      pending_ |= Text;
    }
  } else {
    // A template is read by the key its entry remembers, whatever was added or removed
    // since the list was filled; one removed since adds nothing.
    std::optional<QString> content;
    try {
      content = readTemplateContent(connection(), entry.key);
    } catch (const std::exception& e) {
      CommandOutcome unreadable = failed(kTemplateUnreadableMessage);
      // The data file's reason travels apart from the message, for the window to append.
      unreadable.reason = store::failureReason(e);
      return unreadable;
    }
    if (!content) return declined();
    const ComposedText composed =
        category_ == kHerbalFormulas ? pickFormula(state_.text, *content) : pickPersonalSet(state_.text, *content);
    state_.text = composed.text;
    caret_ = composed.caret;
    pending_ |= Text;
  }
  // The card is recomputed only when the pick changed the text.
  if (state_.text != before) {
    state_.infusionCard = infusionCardOf(state_.text);
    pending_ |= InfusionCard;
  }
  return outcome;
}

void PrescriptionModel::addRoute(int route) {
  Running running(*this);
  if (!running.entered()) return;
  const QString text = appendRouteLine(state_.text, route);
  // A route that adds nothing says nothing.
  if (text == state_.text) return;
  state_.text = text;
  state_.infusionCard = infusionCardOf(text);
  caret_.reset();
  pending_ |= Text | InfusionCard;
}

void PrescriptionModel::layOutHerbs() {
  Running running(*this);
  if (running.entered()) layOut(true);
}

void PrescriptionModel::layOut(bool cardFollows) {
  // On an ordinary sheet the text is never laid out.
  if (!state_.herbal) return;
  const QString before = state_.text;
  // When layOutHerbalText offers no layout, the text stays as typed.
  if (const std::optional<HerbalLayout> layout = layOutHerbalText(state_)) applyLayout(*layout);
  if (cardFollows && state_.text != before) {
    state_.infusionCard = infusionCardOf(state_.text);
    pending_ |= InfusionCard;
  }
}

void PrescriptionModel::sortByDrawer() {
  Running running(*this);
  if (!running.entered()) return;
  state_.grid = prescription::sortByDrawer(state_.grid);
  pending_ |= Grid;
}

// ---- Storing ----

void PrescriptionModel::renumbered(const QString& serial) {
  // The new prescription's own number was taken meanwhile: it is stored under this one.
  state_.number = serial;
  // After a renumber the save stores a new record, never one loaded before.
  state_.numberLoadedOrSaved = false;
  pending_ |= Number;
}

void PrescriptionModel::showStored(const PrescriptionRecord& stored, bool withStock) {
  state_.number = stored.serial;
  // Set true so a later save updates this stored record.
  state_.numberLoadedOrSaved = true;
  state_.header = stored.header;
  state_.dispenseMark = stored.dispenseMark;
  pending_ |= Number | Header;
  // Only dispense and undo carry stock back. A plain save keeps the grid as shown.
  if (withStock) {
    for (int r = 0; r < kGridRows; ++r) state_.grid[r][kStock] = stored.grid[r][kStock];
    pending_ |= Grid;
  }
}

CommandOutcome PrescriptionModel::save() {
  Running running(*this);
  if (!running.entered() || copy_) return busyOutcome();
  return storeShown();
}

CommandOutcome PrescriptionModel::storeShown() {
  // The record is built from the state at call time. The renumber callback may change the number
  // while the save runs.
  const SaveOutcome outcome = PrescriptionSave(connection(), workplace_.notifyFile(), workplace_.today)
                                  .whenRenumbered([this](const QString& serial) { renumbered(serial); })
                                  .save(shownRecord(state_), state_.herbal);
  // A blank name or a failed save leaves the prescription as it was.
  if (outcome.saved()) showStored(outcome.stored, false);
  // Deleted on another workstation: the list shows what is stored now.
  if (outcome.result == SaveOutcome::Result::Gone) requery();
  return outcomeOf(outcome);
}

CommandOutcome PrescriptionModel::saveAndListToday() {
  Running running(*this);
  if (!running.entered() || copy_) return busyOutcome();
  // The layout comes first so the stored text is the laid-out one. The card is left as typed.
  layOut(false);
  const CommandOutcome saved = storeShown();
  // Also after a refused save: the list shows today's patients.
  historyWindow_ = todaysPatients(workplace_.today());
  requery();
  return saved;
}

CommandOutcome PrescriptionModel::saveWithRecord() {
  Running running(*this);
  if (!running.entered() || copy_) return busyOutcome();
  layOut(true);
  const CommandOutcome saved = storeShown();
  requery();
  return saved;
}

CommandOutcome PrescriptionModel::priceSaveAndList() {
  Running running(*this);
  if (!running.entered() || copy_) return busyOutcome();
  // Pricing works on a copy, so a failed pricing leaves the prescription untouched. The reason is
  // appended to the message itself.
  PrescriptionState priced = state_;
  const PricingOutcome outcome = AutomaticPricing(connection()).price(priced);
  if (!outcome.priced) return failed(kPricingFailedMessage + outcome.reason);
  state_ = priced;
  caret_.reset();
  pending_ |= Everything & ~History & ~HistoryBoxes & ~MedicalRecord;
  const CommandOutcome saved = storeShown();
  historyWindow_ = todaysPatients(workplace_.today());
  requery();
  return saved;
}

Dispensing PrescriptionModel::dispensing() const {
  // Built anew for each command from the current paths, apart from the kept connection.
  return Dispensing(workplace_.mainDb(), workplace_.stockDb(), workplace_.notifyFile(), workplace_.today);
}

CommandOutcome PrescriptionModel::dispense() {
  Running running(*this);
  if (!running.entered() || copy_) return busyOutcome();
  Dispensing dispensing = this->dispensing();
  dispensing.whenRenumbered([this](const QString& serial) { renumbered(serial); });
  // Renumbering during a dispense goes through the same callback as a save.
  const DispenseOutcome outcome = dispensing.dispense(shownRecord(state_), state_.herbal);
  // Deleted on another workstation: the list shows what is stored now.
  if (outcome.result == DispenseOutcome::Result::Gone) requery();
  // On any result but Done the sheet keeps its values.
  if (!outcome.done()) return outcomeOf(outcome);
  showStored(outcome.stored, true);
  requery();
  return outcomeOf(outcome);
}

bool PrescriptionModel::agreeToGoOnWithout(const DispenseOutcome& outcome, QStringList& goOnWithout) {
  // Only Yes goes on; No, the default, declines.
  if (questions_.ask(outcome.message, platform::kPromptTitle, platform::Dialogs::Buttons::YesNoDefaultNo) !=
      platform::Dialogs::Answer::Yes)
    return false;
  // The list grows over retries. If the first retry reports A missing and the next reports B, the
  // third runs without A and B.
  goOnWithout += outcome.missingDrugs;
  return true;
}

CommandOutcome PrescriptionModel::undoDispense() {
  Running running(*this);
  if (!running.entered() || copy_) return busyOutcome();
  const Dispensing dispensing = this->dispensing();
  const PrescriptionRecord shown = shownRecord(state_);
  QStringList goOnWithout;
  DispenseOutcome outcome = dispensing.undo(shown, state_.herbal);
  // A drug renamed or removed since: nothing changed yet; go on only when the user agrees.
  while (outcome.result == DispenseOutcome::Result::DrugsMissing) {
    if (!agreeToGoOnWithout(outcome, goOnWithout)) return declined();
    outcome = dispensing.undo(shown, state_.herbal, goOnWithout);
  }
  if (outcome.result == DispenseOutcome::Result::Gone) requery();
  if (!outcome.done()) return outcomeOf(outcome);
  showStored(outcome.stored, true);
  requery();
  return outcomeOf(outcome);
}

CommandOutcome PrescriptionModel::removeShown() {
  Running running(*this);
  if (!running.entered() || copy_) return busyOutcome();
  const Dispensing dispensing = this->dispensing();
  const PrescriptionRecord shown = shownRecord(state_);
  // Without a stored record OK deletes nothing and only clears the window: the question
  // says so, and Cancel, which keeps what is typed, is its default.
  const bool stored = dispensing.holdsStoredRecord(shown);
  // A stored record gets a plain OK/Cancel; an unsaved one defaults to Cancel.
  if (questions_.ask(stored ? kDeleteQuestion : kClearUnsavedQuestion, platform::kPromptTitle,
                     stored ? platform::Dialogs::Buttons::OkCancel : platform::Dialogs::Buttons::OkCancelDefaultCancel,
                     platform::Dialogs::Icon::Warning) != platform::Dialogs::Answer::Ok)
    return declined();
  QStringList goOnWithout;
  DispenseOutcome outcome = dispensing.remove(shown);
  while (outcome.result == DispenseOutcome::Result::DrugsMissing) {
    if (!agreeToGoOnWithout(outcome, goOnWithout)) return declined();
    outcome = dispensing.remove(shown, goOnWithout);
  }
  // A number the window does not own is someone else's record: it and its list item
  // stay; the window starts anew as after a delete.
  if (outcome.result == DispenseOutcome::Result::Skipped) {
    resetAfterDelete();
    return done();
  }
  // Nothing was deleted: the list and the prescription stay as they were.
  if (!outcome.done()) return outcomeOf(outcome);
  // The list is read again, without the deleted record.
  requery();
  resetAfterDelete();
  return done();
}

void PrescriptionModel::resetAfterDelete() {
  // Settings are read now, so a change in settings shows on the next empty sheet.
  const settings::SettingsValues defaults = workplace_.settings();
  const QString text = state_.text;
  // The header is emptied, then only the physician, dispenser, department and fee category are
  // refilled from the settings.
  state_.header = {};
  state_.header[header::kPhysician] = defaults.physician;
  state_.header[header::kDispenser] = defaults.dispenser;
  state_.header[header::kDepartment] = defaults.department;
  state_.header[header::kFeeCategory] = defaults.feeCategory;
  startNewNumber(state_, *workplace_.serials, workplace_.stationCode());
  state_.text.clear();
  state_.grid = {};
  state_.total.clear();
  state_.dispenseMark.clear();
  state_.symptoms.clear();
  state_.medicalRecord.clear();
  // Herbs and formulas make a herbal sheet with the default doses, drug categories make an
  // ordinary one, and other categories keep the current layout.
  if (category_ == kHerbs || category_ == kHerbalFormulas) {
    state_.herbal = true;
    state_.doses = kDefaultDoses;
  } else if (category_ <= kLastDrugCategory) {
    state_.herbal = false;
  }
  // The text was just cleared, so the card is recomputed only when the sheet had text.
  if (state_.text != text) state_.infusionCard = infusionCardOf(state_.text);
  // Totals of the empty grid are copied into the total field, keeping both in step.
  applyTotals(state_, RecalcTotals(state_.grid));
  state_.header[header::kTotal] = state_.total;
  caret_.reset();
  pending_ |= (Everything & ~History & ~HistoryBoxes) | GridReset;
}

// ---- The history list ----

void PrescriptionModel::requery() {
  // An unreadable data file lists nothing; the next query tries again.
  history_ = std::make_shared<HistoryRows>(connection(), historyWindow_);
  // The new list has no loaded item until a load picks one.
  historyIndex_ = -1;
  pending_ |= History;
}

CommandOutcome PrescriptionModel::listHistory() {
  Running running(*this);
  if (!running.entered()) return busyOutcome();
  requery();
  return done();
}

CommandOutcome PrescriptionModel::openHistory() {
  Running running(*this);
  if (!running.entered()) return busyOutcome();
  historyWindow_ = openingWindow(historyWindow_, workplace_.today());
  requery();
  return done();
}

CommandOutcome PrescriptionModel::listToday() {
  Running running(*this);
  if (!running.entered()) return busyOutcome();
  historyWindow_ = todaysPatients(workplace_.today());
  requery();
  return done();
}

CommandOutcome PrescriptionModel::listDayBefore() {
  Running running(*this);
  if (!running.entered()) return busyOutcome();
  historyWindow_ = dayBefore(historyWindow_);
  requery();
  return done();
}

CommandOutcome PrescriptionModel::listDayAfter() {
  Running running(*this);
  if (!running.entered()) return busyOutcome();
  historyWindow_ = dayAfter(historyWindow_);
  requery();
  return done();
}

CommandOutcome PrescriptionModel::listPatientHistory() {
  Running running(*this);
  if (!running.entered()) return busyOutcome();
  const auto window = patientHistory(historyWindow_, state_.header[header::kName], workplace_.today());
  if (!window) return declined();
  historyWindow_ = *window;
  requery();
  return done();
}

CommandOutcome PrescriptionModel::loadFromHistory(int index) {
  Running running(*this);
  if (!running.entered() || copy_) return busyOutcome();
  // An index beyond the current rows is declined without reading.
  if (index < 0 || index >= history_->size()) return declined();
  historyIndex_ = index;
  const PrescriptionLoad load(connection());
  const QString serial = history_->at(index).serial;
  // A row that reads empty because its page could not be read stands for a record that
  // may well be stored: told as the read that failed, the list left as it is.
  if (serial.isEmpty())
    if (const QString reason = history_->unreadable(index); !reason.isEmpty()) return failed(load.failedRead(reason).message);
  const LoadOutcome loaded = load.load(serial);
  if (!loaded.loaded()) {
    // A record deleted since the listing: the list shows what is stored now.
    if (loaded.result == LoadOutcome::Result::Gone) requery();
    // Only a vanished record is Declined and relisted; other load failures are Failed.
    return loaded.result == LoadOutcome::Result::Gone ? declined(loaded.message) : failed(loaded.message);
  }
  state_ = loadedState(loaded);
  // The caption names the stored kind until the next layout change, as Running's destructor
  // arranges.
  sheetCaption_ = loaded.modeCaption;
  captionFromLoad_ = true;
  caret_.reset();
  pending_ |= Everything & ~History & ~HistoryBoxes;
  return done();
}

// ---- Suggestions ----

Suggestions PrescriptionModel::lookUp(const LookUp& lookUp) {
  // Cleared first, so a look-up that does not finish leaves no stale patients for pickPatient.
  // Other lists keep the patients.
  if (lookUp.list == SuggestionList::Patients) listedPatients_.clear();
  // Only today's year is passed to the look-up.
  Suggestions found = lookUpSuggestions(connection(), lookUp, workplace_.today().year());
  if (lookUp.list == SuggestionList::Patients) listedPatients_ = found.patients;
  return found;
}

bool PrescriptionModel::pickPatient(int row) {
  // A row outside the last patient listing, or a pick during a command, returns false and changes
  // nothing.
  if (running_ || row < 0 || row >= static_cast<int>(listedPatients_.size())) return false;
  // The values the item was listed with: a register changed since by another workstation
  // cannot put someone else's particulars under this name.
  for (const auto& [field, value] : patientPickFields(listedPatients_[static_cast<size_t>(row)]))
    state_.header[field] = value;
  emitChanged(Header);
  return true;
}

}  // namespace prescription
