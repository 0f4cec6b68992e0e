/*
 * Reads one stored prescription by serial and shapes it for the window. A read that throws gives a
 * Failed outcome naming the reason and the file, and a missing record gives Gone. A record that is
 * found is marked as loaded, its visit date normalised and its caption and layout chosen.
 */
#include "prescription/service/PrescriptionLoad.h"

#include "store/DataFile.h"
#include "prescription/service/StoredRecord.h"
#include "text/Dates.h"

namespace prescription {

QString modeCaption(const QString& kind) {
  // Any other kind is shown as it is stored.
  if (kind == u"中") return kHerbalSheet;
  if (kind == u"西") return kOrdinarySheet;
  return kind;
}

LoadOutcome PrescriptionLoad::load(const QString& serial) const {
  LoadOutcome outcome;
  std::optional<PrescriptionRecord> record;
  try {
    record = main_->use([&](store::Database& db) { return storedRecord(db, serial); });
  } catch (const std::exception& failure) {
    return failedRead(store::failureReason(failure));
  }
  if (!record) {
    outcome.result = LoadOutcome::Result::Gone;
    outcome.message = kRecordGoneMessage;
    return outcome;
  }
  outcome.result = LoadOutcome::Result::Loaded;
  outcome.record = std::move(*record);
  outcome.record.loadedOrSaved = true;
  QString& visitDate = outcome.record.header[header::kDate];
  // A date text that readDate cannot read is kept as it was.
  if (const std::optional<QDate> visit = text::readDate(visitDate)) visitDate = text::isoDate(*visit);
  outcome.modeCaption = modeCaption(outcome.record.kind);
  // The layout goes by the stored kind itself, not by the caption mapped from it.
  outcome.herbalLayout = outcome.record.kind == kHerbalSheet;
  return outcome;
}

LoadOutcome PrescriptionLoad::failedRead(const QString& reason) const {
  LoadOutcome outcome;
  // The result keeps its default, Failed.
  outcome.message = QStringLiteral("无法读取处方！%1：%2").arg(reason, main_->path());
  return outcome;
}

}  // namespace prescription
