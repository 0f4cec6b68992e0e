/*
 * Converts between the prescription value and the store's record row, field by field. The priced
 * grid is packed into one value on the way out and unpacked on the way in. storedRecord and
 * storeRecord wrap these conversions around a single repository read or write.
 */
#include "prescription/service/StoredRecord.h"

#include "prescription/service/PricingGridPacking.h"
#include "store/RecordsRepository.h"

namespace prescription {

// The header array is copied whole in both directions, so its size has to equal the store's count
// of header columns.
static_assert(header::kCount == store::kRecordHeaderColumns, "every header field has its column");

store::RecordRow storedRow(const PrescriptionRecord& r) {
  return {r.serial,       r.header, r.prescriptionText, r.infusionCardText,         r.symptoms,      r.herbalUsage,
          r.nameInitials, r.kind,   r.dispenseMark,     PricingGridPacking(r.grid), r.medicalRecord, r.doses};
}

PrescriptionRecord recordFromRow(const store::RecordRow& row) {
  PrescriptionRecord r;
  r.serial = row.serial;
  r.header = row.header;
  r.prescriptionText = row.prescriptionText;
  r.infusionCardText = row.infusionCardText;
  r.symptoms = row.symptoms;
  r.herbalUsage = row.herbalUsage;
  r.nameInitials = row.nameInitials;
  r.kind = row.kind;
  r.dispenseMark = row.dispenseMark;
  r.grid = unpackPricingGrid(row.pricing);
  r.medicalRecord = row.medicalRecord;
  r.doses = row.doses;
  return r;
}

std::optional<PrescriptionRecord> storedRecord(store::Database& db, const QString& serial) {
  const std::optional<store::RecordRow> row = store::RecordsRepository(db).record(serial);
  // A serial with no stored row gives nullopt. A found record keeps loadedOrSaved false, since
  // recordFromRow never sets it.
  if (!row) return std::nullopt;
  return recordFromRow(*row);
}

void storeRecord(store::Database& db, const PrescriptionRecord& record) {
  store::RecordsRepository(db).write(storedRow(record));
}

}  // namespace prescription
