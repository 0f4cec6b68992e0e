/*
 * Gives the template windows access to the stored templates. Each method opens a store::Database
 * on mainPath_ for that call alone. It hands the database either to TemplateRows or to the free
 * function for the same task, and the database is released when the method returns. Nothing is
 * kept between calls except the path.
 */
#include "clinical/service/TemplateLibrary.h"

namespace clinical {

QList<TemplateRow> TemplateLibrary::ofKind(const QString& kind) {
  store::Database db(mainPath_);
  return store::TemplateRows(db).ofKind(kind);
}

QList<TemplateRow> TemplateLibrary::ofKindByName(const QString& kind) {
  store::Database db(mainPath_);
  return store::TemplateRows(db).ofKindByName(kind);
}

QList<TemplateRow> TemplateLibrary::search(const QString& kind, const QString& text) {
  store::Database db(mainPath_);
  return store::TemplateRows(db).searchKind(kind, text);
}

std::optional<TemplateRow> TemplateLibrary::row(long long rowid) {
  store::Database db(mainPath_);
  return store::TemplateRows(db).byRowid(rowid);
}

// Removes a template by its row id; the overload below removes one by its TemplateEntry through
// deleteTemplateEntry.
bool TemplateLibrary::remove(long long rowid) {
  store::Database db(mainPath_);
  return store::TemplateRows(db).remove(rowid);
}

TemplateEntry TemplateLibrary::newEntry(const QString& kind, text::SerialSource& serials) {
  store::Database db(mainPath_);
  return newTemplateEntry(db, kind, serials);
}

TemplateSaveResult TemplateLibrary::save(TemplateEntry& entry, text::SerialSource& serials,
                                         const text::StrokeCoder& strokes) {
  store::Database db(mainPath_);
  return saveTemplateEntry(db, entry, serials, strokes);
}

bool TemplateLibrary::remove(const TemplateEntry& entry) {
  store::Database db(mainPath_);
  return deleteTemplateEntry(db, entry);
}

RecordTemplateSave TemplateLibrary::saveRecordTemplate(const QString& name, const RecordSections& sections,
                                                       text::SerialSource& serials, const text::StrokeCoder& strokes) {
  store::Database db(mainPath_);
  // The namespace qualifier is needed because inside this member the unqualified name would find
  // the member itself.
  return clinical::saveRecordTemplate(db, name, sections, serials, strokes);
}

}  // namespace clinical
